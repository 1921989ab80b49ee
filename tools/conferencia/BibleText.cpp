/*
 * Parses the Windows-1252 Bible text into a book, chapter and verse table, plus one small-letter
 * copy of all verses, then answers lookups and whole-word searches against them. The constructor
 * walks the catalogue's books and chapters. It finds each chapter by its key line and reads verse
 * lines up to the next '>' marker. The free letter helpers fold case both for the stored copy and
 * for the searched phrase, so the two sides compare byte for byte. The accessors range-check book,
 * chapter and verse, and return 0 or an empty string instead of failing.
 */
#include "BibleText.h"

#include "core/Cp1252.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

namespace contentcheck {

bool isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool isUpper(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

// Adding 32 turns each capital that isUpper accepts into its small form, for example 'A' (65)
// becomes 'a' (97); every other byte passes through unchanged.
char lower(unsigned char c) { return static_cast<char>(isUpper(c) ? c + 32 : c); }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(static_cast<unsigned char>(c));
    return out;
}

BibleText::BibleText(std::string_view text) {
    const auto& list = scripture::books();
    books_.resize(list.size());
    for (size_t b = 0; b < list.size(); ++b) {
        for (int c = 1; c <= list[b].chapters; ++c) {
            const std::string key = scripture::chapterKey(list[b].name, c) + "\r\n";
            const size_t start = text.find(key);
            // Stops at the first chapter whose key is absent, so the book keeps only the chapters
            // before it; later chapters are not looked for.
            if (start == std::string_view::npos) break;
            // The next '>' ends the chapter's page; with none, the page runs to the end of the
            // text.
            const size_t end = text.find('>', start + key.size());
            std::string_view page = text.substr(start + key.size(), (end == std::string_view::npos ? text.size() : end) - start - key.size());
            std::vector<std::string> verses;
            size_t pos = 0;
            while (pos < page.size()) {
                size_t eol = page.find("\r\n", pos);
                if (eol == std::string_view::npos) eol = page.size();
                std::string_view line = page.substr(pos, eol - pos);
                // Skips the two bytes of CRLF; for a last line with no terminator, eol equals
                // page.size() and pos moves past it, which ends the loop.
                pos = eol + 2;
                if (!line.empty() && line.back() == '#') line.remove_suffix(1);
                const size_t space = line.find(' ');
                // Everything up to the first space is dropped and the rest is kept as the verse;
                // lines without a space are skipped and so do not count as verses.
                if (line.empty() || space == std::string_view::npos) continue;
                verses.emplace_back(line.substr(space + 1));
                // Each verse adds one line to folded_, so a '\n' separates verses and a match
                // cannot run across two of them.
                folded_ += lower(verses.back());
                folded_ += '\n';
            }
            books_[b].push_back(std::move(verses));
        }
    }
}

int BibleText::bookIndex(std::string_view utf8Name) {
    const std::string name = cp1252::fromUtf8(utf8Name);
    const auto& list = scripture::books();
    for (size_t b = 0; b < list.size(); ++b)
        if (list[b].name == name) return static_cast<int>(b);
    return -1;
}

int BibleText::chapters(int book) const {
    return book >= 0 && book < int(books_.size()) ? int(books_[book].size()) : 0;
}

int BibleText::verses(int book, int chapter) const {
    // chapters() returns 0 for a bad book index, so this single check also guards the book before
    // indexing.
    if (chapter < 1 || chapter > chapters(book)) return 0;
    return int(books_[book][chapter - 1].size());
}

const std::string& BibleText::verse(int book, int chapter, int verse) const {
    // A static empty string lets the method return a reference even for out-of-range requests.
    static const std::string none;
    if (verse < 1 || verse > verses(book, chapter)) return none;
    return books_[book][chapter - 1][verse - 1];
}

bool BibleText::uses(std::string_view phrase) const {
    const std::string p = lower(phrase);
    if (p.empty()) return false;
    // The forms tried are the phrase, the phrase plus "s" and the phrase plus "es"; endings in m,
    // l and "ão" add their plurals, so "serafim" also tries "serafins".
    std::vector<std::string> forms = {p, p + "s", p + "es"};
    if (p.back() == 'm') forms.push_back(p.substr(0, p.size() - 1) + "ns");
    if (p.back() == 'l') forms.push_back(p.substr(0, p.size() - 1) + "is");
    const std::string ao = cp1252::fromUtf8("ão");
    // Compares against the Windows-1252 bytes of "ão", so the phrase must already be in that
    // encoding; size > 2 keeps a bare "ão" out.
    if (p.size() > 2 && p.compare(p.size() - 2, 2, ao) == 0) {
        forms.push_back(p.substr(0, p.size() - 2) + cp1252::fromUtf8("ões"));
        forms.push_back(p.substr(0, p.size() - 2) + cp1252::fromUtf8("ães"));
    }
    auto wordByte = [](char c) { return isLetter(static_cast<unsigned char>(c)) || c == '-'; };
    for (const std::string& f : forms) {
        // A hit counts only when the bytes on both sides are not word bytes (letters or hyphen),
        // so "paz" matches neither inside "rapaz" nor before "-". The '\n' separators and the ends
        // of folded_ count as boundaries.
        for (size_t at = folded_.find(f); at != std::string::npos; at = folded_.find(f, at + 1)) {
            const size_t end = at + f.size();
            if ((at == 0 || !wordByte(folded_[at - 1])) && (end >= folded_.size() || !wordByte(folded_[end])))
                return true;
        }
    }
    return false;
}

}  // namespace contentcheck
