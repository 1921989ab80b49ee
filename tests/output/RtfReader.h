/*
 * Reads RTF in one pass over the input, using a stack of groups. Each '{' copies the enclosing
 * group's character state and destination, and each '}' pops it, so formats and table modes end
 * with their group. Plain text is routed by the current destination: body characters collect into
 * a run until the format changes, table text fills the font and colour lists, and picture text
 * gathers hex digits. Control words change the state through apply(), and \par closes a paragraph.
 * The first problem sets the error and stops reading, and the partial Result is returned with it.
 */
#pragma once
// A small, strict RTF reader for the tests: it reads back what the writer
// makes, run by run, and notes every control word it meets, so that a test
// can tell when a text brought in a control word of its own.

#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cp1252.h"
#include "core/FormattedText.h"

namespace rtfread {

// Every control word the program's writer may use; a word outside it in a
// file means some text brought it in.
inline const std::set<std::string> kWriterWords = {
    "rtf", "ansi", "ansicpg", "deff", "deflang", "uc", "fonttbl", "f", "fnil", "fcharset", "colortbl",
    "red", "green", "blue", "generator", "background", "shp", "shpinst", "sp", "sn", "sv", "viewbksp",
    "viewkind", "pard", "plain", "fs", "cf", "highlight", "b", "i", "ul", "par", "line", "tab", "u", "'",
    "pict", "jpegblip", "picw", "pich", "picwgoal", "pichgoal", "paperw", "paperh", "margl", "margr", "margt", "margb"};

// Everything read from one file: the document, the tables and the notes on what was met.
struct Result {
    formatted::Document doc;
    std::vector<std::string> fonts;
    std::vector<std::optional<formatted::Rgb>> colors;  // index 0: automatic
    std::multiset<std::string> words;                    // every control word, without its number
    std::string error;                                   // empty when the file read cleanly
    int codePage = 0;
    int unicodeSkip = 1;
    bool ok() const { return error.empty(); }
    // The control words that are not the writer's, as "\\word " each.
    std::string foreignWords() const {
        // words is a multiset, so a foreign word used twice appears twice here, in sorted order.
        std::string out;
        for (const auto& w : words)
            if (!kWriterWords.count(w)) out += "\\" + w + " ";
        return out;
    }
};

namespace detail {

// Encodes a code point as UTF-8 with one to four bytes. For example, U+00E9 gives 0xC0|(0xE9>>6) =
// 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
inline void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Defaults: 24 half-points is 12 pt. Colour and background 0 mean none, since format() looks up
// only indices above 0.
struct CharState {
    int font = 0, halfPoints = 24, color = 0, background = 0;
    bool bold = false, italic = false, underline = false;
};

// Where plain text in the current group goes. Skip drops it, but control words inside are still
// recorded in words.
enum class Dest { Body, FontTable, FontEntry, ColorTable, Picture, Skip };

struct Group {
    CharState chars;
    Dest dest = Dest::Body;
    int skip = 1;  // \uc
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    Result read() {
        if (!in_.starts_with("{\\rtf1")) return fail("does not start with {\\rtf1");
        for (unsigned char c : in_)
            if (c >= 0x80) return fail("a byte outside 7-bit ASCII");
        size_t i = 0;
        bool done = false;
        while (i < in_.size() && r_.error.empty()) {
            const char c = in_[i];
            if (c == '{') {
                // A new group starts as a copy of its parent; the outermost group starts from the
                // defaults.
                stack_.push_back(stack_.empty() ? Group{} : stack_.back());
                ++i;
                // "{\*" marks an ignorable destination, except at the top level, where it is read
                // as an ordinary group.
                if (stack_.size() > 1 && in_.substr(i).starts_with("\\*")) {
                    stack_.back().dest = Dest::Skip;
                    i += 2;
                }
            } else if (c == '}') {
                if (stack_.empty()) return fail("a } with no group open");
                endGroup();
                ++i;
                // Closing the outermost group ends the document; only line ends may follow it.
                if (stack_.empty()) {
                    done = true;
                    break;
                }
            } else if (stack_.empty()) {
                return fail("text outside the document's group");
            } else if (c == '\\') {
                i = control(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                text(static_cast<unsigned char>(c));
                ++i;
            }
        }
        if (!r_.error.empty()) return r_;
        if (!done) return fail("the document's group is not closed");
        for (; i < in_.size(); ++i)
            if (in_[i] != '\r' && in_[i] != '\n') return fail("something after the document's group");
        flushRun();
        // The last paragraph is pushed even without a closing \par, so a body with n \par words
        // yields n+1 paragraphs.
        r_.doc.paragraphs.push_back(std::move(para_));
        return r_;
    }

private:
    // Keeps the first reason and returns a copy of everything read so far.
    Result fail(std::string why) {
        r_.error = std::move(why);
        return r_;
    }

    Group& g() { return stack_.back(); }

    // Turns the current group's indices into values. A font number outside the table leaves the
    // font unset, and colour index 0 or one past the table leaves the colour unset. \fs21 gives
    // 10.5 points.
    formatted::Format format() const {
        const CharState& s = stack_.back().chars;
        formatted::Format f;
        if (s.font >= 0 && size_t(s.font) < r_.fonts.size()) f.font = r_.fonts[size_t(s.font)];
        f.points = s.halfPoints / 2.0;
        if (s.color > 0 && size_t(s.color) < r_.colors.size()) f.color = r_.colors[size_t(s.color)];
        if (s.background > 0 && size_t(s.background) < r_.colors.size()) f.background = r_.colors[size_t(s.background)];
        f.bold = s.bold;
        f.italic = s.italic;
        f.underline = s.underline;
        return f;
    }

    void flushRun() {
        if (runText_.empty()) return;
        if (!para_.pieces.empty()) {
            // Text that continues the last run in the same format joins it, so a piece boundary
            // appears only at a format change or a picture.
            if (auto* last = std::get_if<formatted::Run>(&para_.pieces.back()); last && last->format == runFormat_) {
                last->text += runText_;
                runText_.clear();
                return;
            }
        }
        para_.pieces.emplace_back(formatted::Run{std::move(runText_), runFormat_});
        runText_.clear();
    }

    void bodyChar(char32_t cp) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        const formatted::Format f = format();
        if (!runText_.empty() && !(f == runFormat_)) flushRun();
        runFormat_ = f;
        appendUtf8(runText_, cp);
    }

    void text(unsigned char c) {
        switch (g().dest) {
        case Dest::Body: bodyChar(c); break;
        case Dest::FontEntry:
            if (c == ';') {
                // A font entry ends at ';' and is stored at its own number. The table grows as
                // needed, and numbers that were skipped are left with empty names.
                if (r_.fonts.size() <= size_t(fontNumber_)) r_.fonts.resize(size_t(fontNumber_) + 1);
                r_.fonts[size_t(fontNumber_)] = fontName_;
            } else {
                fontName_ += char(c);
            }
            break;
        case Dest::ColorTable:
            if (c == ';') {
                // An entry with no \red, \green or \blue becomes nullopt, which is how the leading
                // automatic colour at index 0 is stored.
                r_.colors.push_back(colorSet_ ? std::optional<formatted::Rgb>(color_) : std::nullopt);
                color_ = {};
                colorSet_ = false;
            } else if (c != ' ') {
                r_.error = "text in the colour table";
            }
            break;
        case Dest::Picture:
            // Picture hex is gathered as text; the bytes are decoded when the picture's group
            // ends.
            if (std::isxdigit(c)) hex_ += char(c);
            else if (c != ' ') r_.error = "not hex in a picture";
            break;
        case Dest::FontTable:
            if (c != ' ') r_.error = "text in the font table outside an entry";
            break;
        case Dest::Skip: break;
        }
    }

    void endGroup() {
        // Decodes the hex two digits at a time. An odd count leaves the last digit unused and sets
        // the error. Pending text is flushed first, so the picture becomes its own piece in order.
        if (g().dest == Dest::Picture) {
            picture_.jpeg.clear();
            for (size_t k = 0; k + 1 < hex_.size(); k += 2)
                picture_.jpeg += char(std::strtol(hex_.substr(k, 2).c_str(), nullptr, 16));
            if (hex_.size() % 2) r_.error = "odd number of hex digits in a picture";
            flushRun();
            para_.pieces.emplace_back(picture_);
            hex_.clear();
            picture_ = {};
        }
        // A group's end puts back the format before it.
        stack_.pop_back();
    }

    // Reads the control word or symbol after a backslash; returns where the
    // reading goes on.
    size_t control(size_t i) {
        if (i >= in_.size()) {
            r_.error = "a backslash at the end";
            return i;
        }
        const char c = in_[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // Escaped backslashes and braces become literal characters in the current destination.
            if (c == '\\' || c == '{' || c == '}') {
                text(static_cast<unsigned char>(c));
                return i + 1;
            }
            if (c == '\'') {
                // \'hh needs two hex digits. The byte is mapped through cp1252 in the body or a
                // font name, and dropped in any other destination.
                if (i + 2 >= in_.size() || !std::isxdigit(static_cast<unsigned char>(in_[i + 1])) ||
                    !std::isxdigit(static_cast<unsigned char>(in_[i + 2]))) {
                    r_.error = "a broken \\'hh";
                    return i;
                }
                const int b = int(std::strtol(std::string(in_.substr(i + 1, 2)).c_str(), nullptr, 16));
                r_.words.insert("'");
                if (g().dest == Dest::Body) bodyChar(cp1252::toUnicode(static_cast<unsigned char>(b)));
                else if (g().dest == Dest::FontEntry) appendUtf8(fontName_, cp1252::toUnicode(static_cast<unsigned char>(b)));
                return i + 3;
            }
            r_.error = std::string("an unknown control symbol \\") + c;
            return i;
        }
        // A word is a run of letters, then an optional signed number, then one optional space used
        // as the delimiter. In "\fs24 x", the word is "fs", the number 24, and reading resumes at
        // "x".
        size_t j = i;
        while (j < in_.size() && std::isalpha(static_cast<unsigned char>(in_[j]))) ++j;
        const std::string word(in_.substr(i, j - i));
        bool hasNumber = false;
        long number = 0;
        size_t k = j;
        if (k < in_.size() && (in_[k] == '-' || std::isdigit(static_cast<unsigned char>(in_[k])))) {
            size_t n = k + (in_[k] == '-' ? 1 : 0);
            while (n < in_.size() && std::isdigit(static_cast<unsigned char>(in_[n]))) ++n;
            number = std::strtol(std::string(in_.substr(k, n - k)).c_str(), nullptr, 10);
            hasNumber = true;
            k = n;
        }
        if (k < in_.size() && in_[k] == ' ') ++k;  // the delimiter
        r_.words.insert(word);
        apply(word, hasNumber, number);
        return k;
    }

    void apply(const std::string& w, bool has, long n) {
        Group& grp = g();
        CharState& s = grp.chars;
        // Inside an ignorable group nothing takes effect, although control() has already recorded
        // the word.
        if (grp.dest == Dest::Skip) return;
        // Inside a picture only the size words and \jpegblip are accepted. The goal sizes are in
        // twips, so \picwgoal1500 gives a shown width of 100.
        if (grp.dest == Dest::Picture) {
            if (w == "jpegblip") return;
            if (w == "picw") picture_.width = int(n);
            else if (w == "pich") picture_.height = int(n);
            else if (w == "picwgoal") picture_.shownWidth = int(n / 15);
            else if (w == "pichgoal") picture_.shownHeight = int(n / 15);
            else r_.error = "unknown picture word \\" + w;
            return;
        }
        // Accepted and ignored: they carry nothing the Result keeps.
        if (w == "rtf" || w == "ansi" || w == "viewkind" || w == "viewbksp" || w == "pard") return;
        if (w == "deff" || w == "deflang" || w == "paperw" || w == "paperh" || w.starts_with("marg")) return;
        if (w == "ansicpg") r_.codePage = int(n);
        else if (w == "uc") grp.skip = r_.unicodeSkip = int(n);
        else if (w == "fonttbl") grp.dest = Dest::FontTable;
        else if (w == "colortbl") grp.dest = Dest::ColorTable;
        else if (w == "red" || w == "green" || w == "blue") {
            if (grp.dest != Dest::ColorTable) r_.error = "colour outside the colour table";
            (w == "red" ? color_.r : w == "green" ? color_.g : color_.b) = uint8_t(n);
            colorSet_ = true;
        } else if (w == "fnil" || w == "fcharset") {
            if (grp.dest != Dest::FontEntry) r_.error = "font family outside the font table";
        } else if (w == "f" && grp.dest == Dest::FontTable) {
            grp.dest = Dest::FontEntry;
            fontNumber_ = int(n);
            fontName_.clear();
        } else if (w == "f") s.font = int(n);
        else if (w == "pict") {
            grp.dest = Dest::Picture;
            hex_.clear();
            picture_ = {};
        } else if (w == "plain") s = CharState{};
        else if (w == "fs") s.halfPoints = int(n);
        else if (w == "cf") s.color = int(n);
        else if (w == "highlight") s.background = int(n);
        else if (w == "b") s.bold = !has || n != 0;
        else if (w == "i") s.italic = !has || n != 0;
        else if (w == "ul") s.underline = !has || n != 0;
        else if (w == "ulnone") s.underline = false;
        else if (w == "par") {
            // A \par outside the body is ignored. The paragraph mark takes the format in effect at
            // the \par.
            if (grp.dest != Dest::Body) return;
            flushRun();
            para_.mark = format();
            r_.doc.paragraphs.push_back(std::move(para_));
            para_ = {};
        } else if (w == "line") bodyChar(0x2028);
        else if (w == "tab") bodyChar('\t');
        else if (w == "u") {
            // A UTF-16 unit; a pair makes one character. Then the fallback is skipped.
            const auto unit = char32_t(uint16_t(int16_t(n)));
            if (unit >= 0xD800 && unit < 0xDC00) {
                highSurrogate_ = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000 && highSurrogate_) {
                bodyChar(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate_ = 0;
            } else {
                bodyChar(unit);
            }
            pendingSkip_ = grp.skip;
        } else {
            r_.error = "unknown control word \\" + w;
        }
    }

    // A view only, so the input buffer must outlive the Reader.
    std::string_view in_;
    Result r_;
    std::vector<Group> stack_;
    formatted::Paragraph para_;
    // UTF-8 text of the run being built, all in runFormat_.
    std::string runText_;
    formatted::Format runFormat_;
    std::string fontName_;
    int fontNumber_ = 0;
    formatted::Rgb color_;
    bool colorSet_ = false;
    std::string hex_;
    formatted::Picture picture_;
    // 0 means no high surrogate is waiting.
    char32_t highSurrogate_ = 0;
    int pendingSkip_ = 0;
};

}  // namespace detail

// Reads an RTF file as the writer makes it. The pieces of each paragraph
// are runs of text that share a format (fonts by name, sizes in points,
// colours by value) and pictures.
inline Result read(std::string_view rtf) {
    // The Reader exists only for this call, so the input view must stay valid until it returns.
    return detail::Reader(rtf).read();
}

}  // namespace rtfread
