#include "BibliaSource.h"

#include <algorithm>
#include <cstring>
#include <set>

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
        // Supplied words closed without their backslash.
        {"Lc", 21, 1, "*added", 1, {"\\*added"}},
        // A footnote's text standing after its closing marker: the editions'
        // reading, which the verse already gives.
        {"Rm", 5, 1, "RP, TR, NA e SBL: temos", 1, {}},
        // The end of a footnote left as verse text, after the verse's last word.
        {"Mt", 5, 44, "perseguem”. Comparar com Lucas 6:27,28", 1, {}},
        // An alternative rendering marked as supplied words.
        {"1Co", 13, 10, "Ou: perfeito", 1, {}},
    };
    return list;
}

// Slips inside a line of verse text: in the given verse, the first `from` of
// its text becomes `to`.
struct Mend {
    const char* abbreviation;
    int chapter;
    int verse;
    const char* from;
    const char* to;
};
const std::vector<Mend>& mends() {
    static const std::vector<Mend> list = {
        {"Sl", 29, 3, "SEHOR", "SENHOR"},
        // The one "Mordecai" among the translation's sixty-odd "Mardoqueu".
        {"Est", 4, 1, "Mordecai", "Mardoqueu"},
        {"Zc", 7, 13, "tamb~em", "também"},
        {"Os", 1, 1, "Joeroboão", "Jeroboão"},
        {"Mc", 14, 70, "}", ""},
        {"Rm", 16, 20, "}", ""},
    };
    return list;
}

// Verses the translators leave untranslated, with only a footnote naming the
// manuscripts that lack them. Such a verse shows a note of ours instead.
struct Untranslated {
    const char* abbreviation;
    int chapter;
    int verse;
};
const std::vector<Untranslated>& untranslated() {
    static const std::vector<Untranslated> list = {
        {"At", 28, 29},
    };
    return list;
}

std::string where(int chapter, int verse) { return std::to_string(chapter) + "." + std::to_string(verse); }

bool hasWord(std::string_view text, std::string_view word) {
    auto isWordByte = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               (static_cast<unsigned char>(c) >= 0x80);
    };
    for (size_t p = text.find(word); p != std::string_view::npos; p = text.find(word, p + 1)) {
        const size_t end = p + word.size();
        if ((p == 0 || !isWordByte(text[p - 1])) && (end == text.size() || !isWordByte(text[end]))) return true;
    }
    return false;
}

}  // namespace

const std::string& untranslatedVerseNote() {
    static const std::string note =
        "[Versículo ausente de muitos manuscritos antigos; a Bíblia Livre não o traduz.]";
    return note;
}

std::string apparatusIn(std::string_view verse) {
    if (verse == untranslatedVerseNote()) return {};
    if (verse.find('\\') != std::string_view::npos || verse.find('*') != std::string_view::npos)
        return "a block marker";
    if (verse.find_first_of("{}[]~_|@<>=+") != std::string_view::npos) return "a character of the markup";
    for (size_t i = 0; i + 2 < verse.size(); ++i) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (digit(verse[i]) && verse[i + 1] == ':' && digit(verse[i + 2])) return "a cross-reference";
    }
    if (verse.find_first_of("0123456789") != std::string_view::npos) return "a siglum or a reference (a digit)";
    // The manuscripts and printed editions the footnotes name.
    for (const char* siglum : {"RP", "TR", "NA", "SBL", "BYZ", "WH", "NU", "UBS", "LXX", "TM"})
        if (hasWord(verse, siglum)) return std::string("the siglum ") + siglum;
    // A footnote's own words: "Lit.", "Trad. alt.", "Obscuro.", and an
    // alternative rendering "Ou: ..." put inside a sentence (a question that
    // starts with "Ou:" is the text's own).
    for (const char* note : {"Lit.", "Trad.", "Obscuro.", "i.e."})
        if (verse.find(note) != std::string_view::npos) return std::string("a footnote's \"") + note + "\"";
    for (size_t p = verse.find("Ou: "); p != std::string_view::npos; p = verse.find("Ou: ", p + 1)) {
        const bool sentenceStart = p == 0 || (p >= 2 && std::string_view("?!.:").find(verse[p - 2]) != std::string_view::npos);
        const bool question = p + 4 < verse.size() && verse[p + 4] >= 'A' && verse[p + 4] <= 'Z';
        if (!(sentenceStart && question)) return "an alternative rendering (\"Ou:\")";
    }
    return {};
}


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
    std::string pendingTitle;  // a psalm title waiting for its verse 1
    std::string title;

    auto finishVerse = [&] {
        if (chapter <= 0) return;
        auto& verses = book.chapters[chapter];
        std::string text = collapseSpaces(current);
        const bool left = std::any_of(untranslated().begin(), untranslated().end(), [&](const Untranslated& u) {
            return abbreviation == u.abbreviation && chapter == u.chapter && verse == u.verse;
        });
        if (left && text.empty())
            text = untranslatedVerseNote();
        else if (left)
            book.problems.push_back("verse " + where(chapter, verse) + " has text now: drop it from the untranslated list");
        else if (text.empty())
            book.problems.push_back("verse " + where(chapter, verse) + " has no text");
        if (const std::string what = apparatusIn(text); !what.empty())
            book.problems.push_back("verse " + where(chapter, verse) + " still holds " + what);
        if (static_cast<int>(verses.size()) + 1 != verse)
            book.problems.push_back("verse " + where(chapter, verse) + " out of order");
        verses.push_back(text);
        current.clear();
    };
    auto inBlock = [&](const char* name) {
        return std::find(openBlocks.begin(), openBlocks.end(), name) != openBlocks.end();
    };

    std::map<const Correction*, int> seen;  // lines matched so far, per correction and verse
    std::set<const void*> applied;           // corrections and mends that found their slip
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
                applied.insert(&fix);
            }
            if (replaced) continue;
            for (const Mend& fix : mends()) {
                if (abbreviation != fix.abbreviation || chapter != fix.chapter || verse != fix.verse ||
                    applied.count(&fix))
                    continue;
                const size_t at = line.find(fix.from);
                if (at == std::string_view::npos) continue;
                held = std::string(line.substr(0, at)) + fix.to + std::string(line.substr(at + std::strlen(fix.from)));
                line = held;
                applied.insert(&fix);
            }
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
        // Footnotes (with their keys) and cross-reference blocks are dropped.
        if (inBlock("fn") || inBlock("ref")) continue;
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

    // A mend that found nothing to mend means the source has changed.
    auto has = [&](int c, int v) {
        auto it = book.chapters.find(c);
        return it != book.chapters.end() && v >= 1 && v <= static_cast<int>(it->second.size());
    };
    for (const Correction& fix : corrections())
        if (abbreviation == fix.abbreviation && has(fix.chapter, fix.verse) && !applied.count(&fix))
            book.problems.push_back("the slip mended in verse " + where(fix.chapter, fix.verse) + " is not there");
    for (const Mend& fix : mends())
        if (abbreviation == fix.abbreviation && has(fix.chapter, fix.verse) && !applied.count(&fix))
            book.problems.push_back("the slip mended in verse " + where(fix.chapter, fix.verse) + " is not there");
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
