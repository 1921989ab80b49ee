#include "BibliaSource.h"

#include <algorithm>
#include <cstring>

#include "core/Cp1252.h"
#include "scripture/Scripture.h"

namespace bibliagen {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Single spaces only, none before a comma, semicolon, colon, question or
// exclamation mark, a closing parenthesis or a full stop (the source has a
// few such slips), and none after an opening parenthesis. An ellipsis keeps its space.
std::string collapseSpaces(std::string_view s) {
    s = trim(s);
    std::string out;
    bool space = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isSpace(c)) {
            space = true;
            continue;
        }
        const bool closing = c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')' ||
                             (c == '.' && !(i + 1 < s.size() && s[i + 1] == '.'));
        if (space && !closing && !(!out.empty() && out.back() == '(')) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool startsWithClosing(std::string_view piece) {
    static const char* closers[] = {",", ".", ";", ":", "!", "?", ")", "]", "\xE2\x80\x9D" /* ” */,
                                    "\xE2\x80\x99" /* ’ */, "\xE2\x80\xA6" /* … */};
    for (const char* c : closers)
        if (startsWith(piece, c)) return true;
    // "-lhe", "-o": a pronoun joined to the verb before it.
    return piece.size() >= 2 && piece[0] == '-' && !isSpace(piece[1]);
}

// A verse marker "\v Gn.1.1" gives chapter 1, verse 1.
bool verseMarker(std::string_view line, int* chapter, int* verse) {
    if (!startsWith(line, "\\v ")) return false;
    std::string_view ref = trim(line.substr(3));
    size_t dot2 = ref.rfind('.');
    if (dot2 == std::string_view::npos) return false;
    size_t dot1 = ref.rfind('.', dot2 - 1);
    if (dot1 == std::string_view::npos) return false;
    try {
        *chapter = std::stoi(std::string(ref.substr(dot1 + 1, dot2 - dot1 - 1)));
        *verse = std::stoi(std::string(ref.substr(dot2 + 1)));
    } catch (...) {
        return false;
    }
    return true;
}

// A block marker line: "\name" opens, "\*name" closes; what follows the name
// on the same line is text.
bool blockMarker(std::string_view line, std::string* name, bool* closing, std::string_view* rest) {
    if (line.empty() || line[0] != '\\' || startsWith(line, "\\v ")) return false;
    size_t i = 1;
    *closing = i < line.size() && line[i] == '*';
    if (*closing) ++i;
    size_t start = i;
    while (i < line.size() && ((line[i] >= 'a' && line[i] <= 'z') || line[i] == '-')) ++i;
    if (i == start) return false;
    *name = std::string(line.substr(start, i - start));
    *rest = line.substr(i);
    return true;
}

// Slips in the translators' files, mended line by line: in the given verse,
// the n-th line that reads `line` (spaces around it ignored) is replaced by
// the listed lines (none: dropped).
struct Correction {
    const char* abbreviation;
    int chapter;
    int verse;
    const char* line;
    int occurrence;
    std::vector<const char*> replacement;
};
const std::vector<Correction>& corrections() {
    static const std::vector<Correction> list = {
        // Mark 5:19 has no marker and runs on inside verse 18.
        {"Mc", 5, 18, "Porém", 1, {"\\v Mc.5.19", "Porém "}},
        // A footnote closed without its backslash.
        {"Lc", 7, 28, "*fn", 1, {"\\*fn"}},
        // A footnote closed by a second opening marker.
        {"Lc", 14, 4, "\\fn", 3, {"\\*fn"}},
        // A stray footnote marker before verse text.
        {"Sl", 144, 14, "\\fn", 1, {}},
    };
    return list;
}

}  // namespace

void appendPiece(std::string& text, std::string_view piece) {
    if (piece.empty()) return;
    if (text.empty()) {
        text = piece;
        return;
    }
    const bool meetsSpace = isSpace(text.back()) || isSpace(piece.front());
    if (!meetsSpace && !startsWithClosing(piece)) text += ' ';
    text += piece;
}

ParsedBook parseBook(std::string_view src) {
    ParsedBook book;
    if (startsWith(src, "\xEF\xBB\xBF")) src.remove_prefix(3);

    std::string abbreviation;
    std::vector<std::string> openBlocks;
    int chapter = 0, verse = 0;
    std::string current;       // text of the verse being read
    std::string note;          // its footnotes' text, used only for a verse with no text
    std::string pendingTitle;  // a psalm title waiting for its verse 1
    std::string title;

    auto finishVerse = [&] {
        if (chapter <= 0) return;
        auto& verses = book.chapters[chapter];
        std::string text = collapseSpaces(current);
        // A verse that the source gives only as a footnote (one the Greek
        // editions differ on) shows that note in brackets rather than nothing.
        if (text.empty() && !note.empty()) text = "[" + collapseSpaces(note) + "]";
        note.clear();
        if (static_cast<int>(verses.size()) + 1 != verse)
            book.problems.push_back("verse " + std::to_string(chapter) + "." + std::to_string(verse) +
                                    " out of order");
        verses.push_back(text);
        current.clear();
    };
    auto inBlock = [&](const char* name) {
        return std::find(openBlocks.begin(), openBlocks.end(), name) != openBlocks.end();
    };

    std::map<const Correction*, int> seen;  // lines matched so far, per correction and verse
    std::vector<std::string> queued;         // lines put in by a correction, read next

    size_t pos = 0;
    while (!queued.empty() || pos <= src.size()) {
        std::string_view line;
        std::string held;
        if (!queued.empty()) {
            held = queued.front();
            queued.erase(queued.begin());
            line = held;
        } else {
            size_t end = src.find('\n', pos);
            if (end == std::string_view::npos) end = src.size();
            line = src.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            pos = end + 1;
            bool replaced = false;
            for (const Correction& fix : corrections()) {
                if (abbreviation != fix.abbreviation || chapter != fix.chapter || verse != fix.verse ||
                    trim(line) != fix.line || ++seen[&fix] != fix.occurrence)
                    continue;
                queued.assign(fix.replacement.begin(), fix.replacement.end());
                replaced = true;
            }
            if (replaced) continue;
        }

        int c = 0, v = 0;
        std::string name;
        bool closing = false;
        std::string_view rest;
        if (verseMarker(line, &c, &v)) {
            if (chapter > 0) finishVerse();
            // Blocks never run across verses.
            for (const std::string& open : openBlocks)
                if (open == "fn")
                    book.problems.push_back("footnote left open in verse " + std::to_string(chapter) + "." +
                                            std::to_string(verse));
            openBlocks.clear();
            seen.clear();
            chapter = c;
            verse = v;
            if (!pendingTitle.empty() && v == 1) {
                current = pendingTitle;
                pendingTitle.clear();
            }
            continue;
        }
        if (blockMarker(line, &name, &closing, &rest)) {
            if (closing) {
                auto it = std::find(openBlocks.rbegin(), openBlocks.rend(), name);
                if (it != openBlocks.rend()) openBlocks.erase(std::next(it).base());
                if (name == "psalm-title") {
                    pendingTitle = collapseSpaces(title);
                    title.clear();
                }
                // Text after a closing marker belongs to the verse ("\*added,").
                if (!inBlock("fn") && chapter > 0) appendPiece(current, rest);
            } else if (name == "fn" && inBlock("fn")) {
                book.problems.push_back("footnote opened twice in verse " + std::to_string(chapter) + "." +
                                        std::to_string(verse));
            } else if (!inBlock(name.c_str())) {
                openBlocks.push_back(name);
            }
            continue;
        }
        if (inBlock("fn")) {  // footnotes, with their keys and references, are dropped
            if (!inBlock("key") && !inBlock("ref")) appendPiece(note, line);
            continue;
        }
        if (inBlock("name-long") || inBlock("name-short") || inBlock("ubs-code")) continue;
        if (inBlock("abbreviation")) {
            abbreviation = std::string(trim(line));
            continue;
        }
        if (inBlock("psalm-title")) {
            appendPiece(title, line);
            continue;
        }
        if (chapter <= 0) continue;
        appendPiece(current, line);
    }
    if (chapter > 0) finishVerse();
    return book;
}

const std::vector<std::string>& sourceStems() {
    static const std::vector<std::string> stems = {
        "gen", "exod", "lev", "num", "deut", "jos", "juiz", "rute", "1sa", "2sa", "1rs",
        "2rs", "1crn", "2crn", "esd", "nee", "est", "jo", "sal", "prov", "ecl", "cant",
        "isa", "jer", "lam", "eze", "dan", "ose", "joel", "amos", "oba", "jon", "miq",
        "naum", "hab", "sof", "ageu", "zac", "mal", "mat", "mar", "luc", "joao", "atos",
        "rom", "1cor", "2cor", "gal", "efes", "fil", "col", "1tes", "2tes", "1tim", "2tim",
        "tito", "flm", "heb", "tiag", "1ped", "2ped", "1joao", "2joao", "3joao", "jud", "apo"};
    return stems;
}

bool writeBiblia(const std::vector<BookPages>& books, std::string* out, std::string* error) {
    out->clear();
    auto encode = [&](std::string_view utf8, const std::string& where, std::string* dest) {
        bool ok = true;
        std::string bytes = cp1252::fromUtf8(utf8, &ok);
        if (!ok) {
            *error = where + ": a character that Windows-1252 lacks";
            return false;
        }
        if (bytes.find_first_of("#>") != std::string::npos) {
            *error = where + ": the text holds \"#\" or \">\", which the page layout reserves";
            return false;
        }
        *dest += bytes;
        return true;
    };

    for (const BookPages& b : books) {
        const std::string bookUtf8 = cp1252::toUtf8(b.name);
        *out += scripture::chapterKey(b.name, 0) + "\r\n";
        size_t pos = 0;
        std::string_view intro = trim(b.introduction);
        while (pos <= intro.size() && !intro.empty()) {
            size_t end = intro.find('\n', pos);
            if (end == std::string_view::npos) end = intro.size();
            std::string_view line = intro.substr(pos, end - pos);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
            if (!encode(line, bookUtf8 + " introduction", out)) return false;
            *out += "\r\n";
            pos = end + 1;
        }
        int last = 0;
        for (const auto& [chapter, verses] : b.chapters) {
            *out += scripture::chapterKey(b.name, chapter) + "\r\n";
            for (size_t v = 0; v < verses.size(); ++v) {
                *out += std::to_string(v + 1) + " ";
                if (!encode(verses[v], bookUtf8 + " " + std::to_string(chapter) + "." + std::to_string(v + 1), out))
                    return false;
                *out += "\r\n";
            }
            last = chapter;
        }
        *out += "#" + scripture::chapterKey(b.name, last + 1) + "\r\n";
    }
    return true;
}

}  // namespace bibliagen
