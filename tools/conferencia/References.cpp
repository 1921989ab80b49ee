/*
 * Finds Bible references in UTF-8 prose and checks each against the parsed Bible text.
 * findReferences scans byte by byte. At each word start it tries every book name, longest first,
 * that is followed by a space and a digit. It then passes the rest to readGroup, which uses a
 * small cursor to read one chapter-and-verse group plus any comma-joined verses; "; " continues in
 * the same book. Inside a book's own introduction, bracketed groups and outline headings count as
 * well. exists checks bounds and direction, and describe rebuilds a uniform form.
 */
#include "References.h"

#include <algorithm>

#include "core/Cp1252.h"
#include "scripture/BookCatalogue.h"

namespace contentcheck {
namespace {

struct Name {
    std::string utf8;
    int book;
};

// Every way a book is named before a reference, longest first so that
// "1Jo" wins over "Jo" and "Cântico dos Cânticos" over nothing.
const std::vector<Name>& bookNames() {
    // Built once, on first call, with the abbreviation and the catalogue name of each book sharing
    // the book index b.
    static const std::vector<Name> names = [] {
        std::vector<Name> n;
        const auto& abbr = abbreviations();
        const auto& list = scripture::books();
        for (size_t b = 0; b < list.size(); ++b) {
            n.push_back({abbr[b], int(b)});
            n.push_back({cp1252::toUtf8(list[b].name), int(b)});
        }
        // Prose names of the books besides the catalogue's.
        n.push_back({"Salmo", BibleText::bookIndex("Salmos")});
        n.push_back({"Lamentações", BibleText::bookIndex("Lamentações de Jeremias")});
        n.push_back({"Cantares", BibleText::bookIndex("Cântico dos Cânticos")});
        // Lengths are UTF-8 byte counts, so each accented letter counts as two; equal lengths keep
        // the order in which they were pushed.
        std::stable_sort(n.begin(), n.end(), [](const Name& a, const Name& b) { return a.utf8.size() > b.utf8.size(); });
        return n;
    }();
    return names;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// A byte that continues a word: ASCII letters and digits, and every byte of
// a UTF-8 sequence (accented letters).
bool wordByte(char c) {
    // Every UTF-8 lead and continuation byte counts, so any non-ASCII character, punctuation
    // included, counts as part of a word here.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || digit(c) || static_cast<unsigned char>(c) >= 0x80;
}

class Reader {
public:
    explicit Reader(std::string_view s, size_t pos) : s_(s), p_(pos) {}
    size_t pos() const { return p_; }
    void seek(size_t p) { p_ = p; }
    bool number(int* out) {
        if (p_ >= s_.size() || !digit(s_[p_])) return false;
        long v = 0;
        while (p_ < s_.size() && digit(s_[p_])) {
            v = v * 10 + (s_[p_++] - '0');
            // Clamping at 100000 keeps long digit runs from overflowing int; such a number then
            // fails exists.
            if (v > 100000) v = 100000;
        }
        *out = int(v);
        return true;
    }
    bool take(std::string_view t) {
        // substr clamps at the end of the string, so a token that runs past it compares unequal
        // and nothing is consumed.
        if (s_.substr(p_, t.size()) != t) return false;
        p_ += t.size();
        return true;
    }
    // A hyphen or an en dash between numbers.
    bool dash() { return take("-") || take("\xE2\x80\x93"); }
    // "C.V" where the dot is followed by a digit.
    bool dotNumber(int* out) {
        const size_t keep = p_;
        // Restores the position when no number follows the dot, leaving a "12." at the end of a
        // sentence for the caller.
        if (take(".") && number(out)) return true;
        p_ = keep;
        return false;
    }
    // A number ends where a word does not go on ("12a" is no reference).
    bool atEnd() const { return p_ >= s_.size() || !wordByte(s_[p_]); }

private:
    std::string_view s_;
    size_t p_;
};

// One "C.V-W,X" group of a book starting at the reader; appends what it
// reads. `singleChapter`: a lone number is a verse.
bool readGroup(Reader& r, std::string_view s, int book, bool singleChapter, std::vector<Reference>* out) {
    const size_t start = r.pos();
    int c = 0, v = 0;
    if (!r.number(&c)) return false;
    Reference ref;
    ref.book = book;
    // "3.16" gives chapter 3, verse 16.
    if (r.dotNumber(&v)) {
        ref.chapter = c;
        ref.verse = v;
    } else if (singleChapter) {
        ref.chapter = 1;
        ref.verse = c;
    } else {
        ref.chapter = c;
    }
    ref.lastChapter = ref.chapter;
    ref.lastVerse = ref.verse;
    // A range: "-W", "–C2.V2" or, for whole chapters, "–C2".
    {
        const size_t keep = r.pos();
        int a = 0, b = 0;
        // If the dash or the number after it is missing, the cursor goes back so the dash stays
        // unread.
        if (r.dash() && r.number(&a)) {
            if (r.dotNumber(&b)) {
                ref.lastChapter = a;
                ref.lastVerse = b;
            } else if (ref.verse == 0) {
                ref.lastChapter = a;
            } else {
                ref.lastVerse = a;
            }
        } else {
            r.seek(keep);
        }
    }
    // A group followed by a letter or digit, such as "12a", is rejected whole and the cursor goes
    // back to its start.
    if (!r.atEnd()) {
        r.seek(start);
        return false;
    }
    ref.text = std::string(s.substr(start, r.pos() - start));
    out->push_back(ref);
    // More verses of the same chapter: ",W" or ", W", each perhaps a range.
    for (;;) {
        const size_t keep = r.pos();
        int w = 0, w2 = 0;
        // Comma continuations apply only when the group named a verse; the comma operator makes
        // the space optional before the number is read.
        if (ref.verse > 0 && r.take(",") && (r.take(" "), r.number(&w))) {
            Reference more = ref;
            more.verse = more.lastVerse = w;
            // Continuations lie in the chapter where the previous range ended, so "1.2–2.1,5"
            // yields chapter 2, verse 5.
            more.chapter = more.lastChapter = ref.lastChapter;
            if (r.dash() && r.number(&w2)) more.lastVerse = w2;
            // A dot and a digit after the number show it was the chapter of the next item in the
            // list, so the whole continuation is undone.
            if (r.pos() < s.size() && s[r.pos()] == '.' && r.pos() + 1 < s.size() && digit(s[r.pos() + 1])) {
                r.seek(keep);  // ", 12.3": the next reference of a list, not a verse
                break;
            }
            more.text = std::string(s.substr(keep, r.pos() - keep));
            out->push_back(more);
            continue;
        }
        r.seek(keep);
        break;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& abbreviations() {
    static const std::vector<std::string> list = {
        "Gn",  "Êx",  "Lv",  "Nm",  "Dt",  "Js",  "Jz",  "Rt",  "1Sm", "2Sm", "1Rs", "2Rs", "1Cr", "2Cr",
        "Ed",  "Ne",  "Et",  "Jó",  "Sl",  "Pv",  "Ec",  "Ct",  "Is",  "Jr",  "Lm",  "Ez",  "Dn",  "Os",
        "Jl",  "Am",  "Ob",  "Jn",  "Mq",  "Na",  "Hc",  "Sf",  "Ag",  "Zc",  "Ml",  "Mt",  "Mc",  "Lc",
        "Jo",  "At",  "Rm",  "1Co", "2Co", "Gl",  "Ef",  "Fp",  "Cl",  "1Ts", "2Ts", "1Tm", "2Tm", "Tt",
        "Fm",  "Hb",  "Tg",  "1Pe", "2Pe", "1Jo", "2Jo", "3Jo", "Jd",  "Ap"};
    return list;
}

std::vector<Reference> findReferences(std::string_view s, int ownBook) {
    std::vector<Reference> out;
    const auto& list = scripture::books();
    size_t i = 0;
    while (i < s.size()) {
        // References start only at a word boundary, so a book name inside a longer word is never
        // matched.
        if (i > 0 && wordByte(s[i - 1])) {
            ++i;
            continue;
        }
        bool found = false;
        for (const Name& n : bookNames()) {
            if (n.book < 0 || s.substr(i, n.utf8.size()) != n.utf8) continue;
            const size_t after = i + n.utf8.size();
            // Requires exactly one space and then a digit after the name; a name at or near the
            // end of the text is rejected.
            if (after + 1 >= s.size() || s[after] != ' ' || !digit(s[after + 1])) continue;
            Reader r(s, after + 1);
            const bool single = list[n.book].chapters == 1;
            const size_t first = out.size();
            // If the group fails, the next, shorter name is tried at the same position.
            if (!readGroup(r, s, n.book, single, &out)) continue;
            // Only the first group's text carries the book name; later groups keep just their own
            // numbers.
            out[first].text.insert(0, n.utf8 + " ");
            // "; C.V" goes on in the same book.
            for (;;) {
                const size_t keep = r.pos();
                if (r.take("; ") && readGroup(r, s, n.book, single, &out)) continue;
                r.seek(keep);
                break;
            }
            // Scanning resumes where the last group ended.
            i = r.pos();
            found = true;
            break;
        }
        if (found) continue;
        if (ownBook >= 0 && s[i] == '(' && i + 1 < s.size() && digit(s[i + 1])) {
            // "(1.1)" or "(4.4–16; 5.2)" in a book's own introduction.
            Reader r(s, i + 1);
            std::vector<Reference> group;
            bool ok = readGroup(r, s, ownBook, false, &group);
            while (ok) {
                const size_t keep = r.pos();
                if (r.take("; ") && readGroup(r, s, ownBook, false, &group)) continue;
                r.seek(keep);
                break;
            }
            // The groups are kept only when ")" follows right after them and the first group names
            // a verse, so "(2)" or "(12a)" adds nothing.
            if (ok && r.take(")") && !group.empty() && group.front().verse > 0) out.insert(out.end(), group.begin(), group.end());
            // continue skips the ++i below, so taking the maximum guarantees the scan advances at
            // least one byte.
            i = std::max(r.pos(), i + 1);
            continue;
        }
        if (ownBook >= 0) {
            // The outline: "Capítulo 7:" or "Capítulos 2–6:".
            for (std::string_view word : {std::string_view("Capítulos "), std::string_view("Capítulo ")}) {
                if (s.substr(i, word.size()) != word) continue;
                Reader r(s, i + word.size());
                std::vector<Reference> group;
                if (readGroup(r, s, ownBook, false, &group) && r.take(":")) out.insert(out.end(), group.begin(), group.end());
                // The -1 offsets the ++i below; when the group fails, readGroup leaves the cursor
                // just after the word, so scanning resumes there.
                i = r.pos() - 1;
                break;
            }
        }
        ++i;
    }
    return out;
}

bool exists(const Reference& r, const BibleText& bible) {
    // Verse 0, meaning a whole chapter, passes for any existing chapter; verses() returns 0 for a
    // missing chapter or book.
    const auto ok = [&](int c, int v) { return bible.verses(r.book, c) > 0 && v <= bible.verses(r.book, c) && v >= 0; };
    if (r.chapter < 1 || !ok(r.chapter, r.verse) || !ok(r.lastChapter, r.lastVerse)) return false;
    // A range runs forwards.
    return r.lastChapter > r.chapter || (r.lastChapter == r.chapter && r.lastVerse >= r.verse);
}

std::string describe(const Reference& r) {
    // Book -1 gives no prefix; otherwise the abbreviation is used even when the text wrote the
    // full name.
    std::string d = r.book >= 0 ? abbreviations()[r.book] + " " : std::string();
    d += std::to_string(r.chapter);
    if (r.verse > 0) d += "." + std::to_string(r.verse);
    // Chapter ranges use an en dash and verse ranges within one chapter use a hyphen, so 1.2 to
    // 1.4 gives "1.2-4".
    if (r.lastChapter != r.chapter) {
        d += "\xE2\x80\x93" + std::to_string(r.lastChapter);
        if (r.lastVerse > 0) d += "." + std::to_string(r.lastVerse);
    } else if (r.lastVerse != r.verse) {
        d += "-" + std::to_string(r.lastVerse);
    }
    return d;
}

std::vector<std::string> missingReferences(std::string_view utf8, const BibleText& bible, int ownBook) {
    std::vector<std::string> missing;
    for (const Reference& r : findReferences(utf8, ownBook))
        if (!exists(r, bible)) missing.push_back(describe(r));
    return missing;
}

}  // namespace contentcheck
