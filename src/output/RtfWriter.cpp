/*
 * Turns a formatted document into RTF text in two passes. The Writer constructor walks every run
 * and paragraph mark so that the font and colour tables are complete before any text is written.
 * result() then writes the header, the tables, an optional page background, the A4 page and the
 * paragraphs. Formatting goes through setFormat, which writes control words only when a run's
 * resolved format differs from the last one written. escape shares the same line splitting and
 * character escaping, but keeps no format state.
 */
#include "output/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Cp1252.h"
#include "output/Utf8.h"

namespace rtf {
namespace {

constexpr double kDefaultPoints = 12;
constexpr int kMaxHalfPoints = 3276;  // 1638 points, the largest size word processors take
constexpr int kTwipsPerPixel = 15;    // at 96 pixels to the inch

// C0 controls, DEL and C1 controls. Tab, CR and LF fall in this range too, so appendChar tests for
// tab before this, and splitLines removes line breaks before text gets here.
bool isControl(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

void appendNumber(std::string& out, long long n) {
    out += std::to_string(n);
}

// One code point of text, already known not to be a line break.
void appendChar(std::string& out, char32_t cp) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (cp == '\\' || cp == '{' || cp == '}') {
        out += '\\';
        out += static_cast<char>(cp);
    } else if (cp == '\t') {
        out += "\\tab ";
    } else if (cp == 0x2028) {
        out += "\\line ";
    } else if (isControl(cp)) {
        // Nothing a reader could show; dropped.
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (const int b = cp1252::fromUnicode(cp); b >= 0xA0 || (b >= 0x80 && cp1252::isDefined(b))) {
        out += "\\'";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    } else if (cp <= 0xFFFF) {
        // \u takes a signed 16-bit number; the ? is what older readers show.
        out += "\\u";
        appendNumber(out, static_cast<int16_t>(static_cast<uint16_t>(cp)));
        out += '?';
    } else {
        const char32_t v = cp - 0x10000;
        for (const char32_t unit : {char32_t(0xD800 + (v >> 10)), char32_t(0xDC00 + (v & 0x3FF))}) {
            out += "\\u";
            appendNumber(out, static_cast<int16_t>(static_cast<uint16_t>(unit)));
            out += '?';
        }
    }
}

// Calls `onText` with each stretch of text between line breaks and
// `onBreak` for each CR, LF or CR LF.
template <class Text, class Break>
void splitLines(std::string_view s, Text onText, Break onBreak) {
    // onText is called once more after the last break, even with an empty stretch. Example:
    // "a\r\nb" gives onText("a"), onBreak, onText("b"). The empty string gives a single
    // onText("").
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        onText(s.substr(start, i - start));
        // A CR directly followed by LF is a single break, not two.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        onBreak();
        start = i + 1;
    }
    onText(s.substr(start));
}

void appendEscaped(std::string& out, std::string_view utf8) {
    for (size_t at = 0; at < utf8.size();) appendChar(out, utf8::next(utf8, at));
}

// A font name as it may stand in the font table, where a semicolon ends it.
std::string fontName(std::string_view utf8) {
    // Drops semicolons, U+2028 and control characters, then trims spaces at both ends. A name of
    // only spaces or dropped characters gives an empty string, which callers treat as "use the
    // default font".
    std::string clean;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t cp = utf8::next(utf8, at);
        if (cp == ';' || cp == 0x2028 || isControl(cp)) continue;
        utf8::append(clean, cp);
    }
    const auto first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return clean.substr(first, clean.find_last_not_of(' ') - first + 1);
}

int halfPoints(double points, double fallback) {
    // !(points > 0) also catches NaN, as well as zero and negative sizes. Example: 10.5 pt gives
    // 21 half-points; 0.2 pt rounds to 0 and is raised to 2; 2000 pt gives 4000, which is clamped
    // to 3276. The cap at 10000 keeps the doubled value inside int.
    if (!(points > 0)) points = fallback;
    if (!(points > 0)) points = kDefaultPoints;
    return std::clamp(static_cast<int>(std::lround(std::min(points, 10000.0) * 2)), 2, kMaxHalfPoints);
}

class Writer {
public:
    explicit Writer(const formatted::Document& doc) : doc_(doc) {
        defaultFont_ = fontName(doc.font);
        if (defaultFont_.empty()) defaultFont_ = "Arial";
        // The default font always takes index 0, which \deff0 and the \f0 of the body refer to.
        fonts_.push_back(defaultFont_);
        defaultHalfPoints_ = halfPoints(doc.points, kDefaultPoints);
        // The tables list every font and colour before the text uses them.
        for (const auto& para : doc.paragraphs) {
            for (const auto& piece : para.pieces)
                if (const auto* run = std::get_if<formatted::Run>(&piece)) collect(run->format);
            collect(para.mark);
        }
    }

    std::string result() {
        std::string out;
        out.reserve(4096);
        out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046\\uc1\r\n{\\fonttbl";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            out += "{\\f";
            appendNumber(out, static_cast<long long>(i));
            out += "\\fnil\\fcharset0 ";
            appendEscaped(out, fonts_[i]);
            out += ";}";
        }
        // The leading ; is colour table entry 0, the automatic colour. This is why colorIndex
        // counts from 1 and uses 0 for "no colour".
        out += "}\r\n{\\colortbl;";
        for (const auto& c : colors_) {
            out += "\\red";
            appendNumber(out, c.r);
            out += "\\green";
            appendNumber(out, c.g);
            out += "\\blue";
            appendNumber(out, c.b);
            out += ';';
        }
        out += "}\r\n{\\*\\generator Orvalen;}\r\n";
        if (doc_.page) {
            // The page colour, as a fill of the background shape (0x00BBGGRR).
            const auto& p = *doc_.page;
            out += "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}"
                   "{\\sp{\\sn fillColor}{\\sv ";
            // The colour is packed as 0x00BBGGRR. Example: pure red (255,0,0) gives 255, and pure
            // blue gives 16711680.
            appendNumber(out, static_cast<long long>(p.r) | (static_cast<long long>(p.g) << 8) |
                                  (static_cast<long long>(p.b) << 16));
            out += "}}}}}\r\n";
        }
        // A4 with margins of 2 cm, the paper used in Brazil; readers take Letter otherwise.
        out += "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\r\n";
        out += "\\viewkind4\\pard\\plain\\f0\\fs";
        appendNumber(out, defaultHalfPoints_);
        out += "\r\n";
        // state_ matches the defaults just written, so a first run in the document's own font and
        // size writes no format change.
        state_ = Resolved{0, defaultHalfPoints_, 0, 0, false, false, false};

        for (size_t p = 0; p < doc_.paragraphs.size(); ++p) {
            const auto& para = doc_.paragraphs[p];
            for (const auto& piece : para.pieces) {
                if (const auto* run = std::get_if<formatted::Run>(&piece)) writeRun(out, *run);
                else writePicture(out, std::get<formatted::Picture>(piece));
            }
            // The last paragraph gets no \par, so the file does not end with an extra empty
            // paragraph. The mark's format is set first so that the \par carries it.
            if (p + 1 < doc_.paragraphs.size()) {
                setFormat(out, resolve(para.mark));
                out += "\\par\r\n";
            }
        }
        out += "}\r\n";
        return out;
    }

private:
    struct Resolved {
        int font, halfPoints, color, background;  // indexes into the tables; 0: none
        bool bold, italic, underline;
        friend bool operator==(const Resolved&, const Resolved&) = default;
    };

    // Returns a 1-based table index and adds the colour on first sight. Example: the first two
    // distinct colours get 1 and 2, and asking again for the first one gives 1.
    int colorIndex(const std::optional<formatted::Rgb>& c) {
        if (!c) return 0;
        const auto it = std::find(colors_.begin(), colors_.end(), *c);
        if (it != colors_.end()) return static_cast<int>(it - colors_.begin()) + 1;
        colors_.push_back(*c);
        return static_cast<int>(colors_.size());
    }

    // Fonts are indexed from 0 because the default font sits at index 0. A name that cleans to
    // empty maps to 0. A name equal to the default font finds index 0 rather than adding a
    // duplicate.
    int fontIndex(const std::string& name) {
        std::string clean = fontName(name);
        if (clean.empty()) return 0;
        const auto it = std::find(fonts_.begin(), fonts_.end(), clean);
        if (it != fonts_.end()) return static_cast<int>(it - fonts_.begin());
        fonts_.push_back(std::move(clean));
        return static_cast<int>(fonts_.size()) - 1;
    }

    void collect(const formatted::Format& f) {
        fontIndex(f.font);
        colorIndex(f.color);
        colorIndex(f.background);
    }

    // A size that is not positive falls back to the document's size, and then to 12 pt.
    Resolved resolve(const formatted::Format& f) {
        return {fontIndex(f.font), halfPoints(f.points, doc_.points), colorIndex(f.color), colorIndex(f.background),
                f.bold, f.italic, f.underline};
    }

    // Every change starts again from \plain, so no state leaks between runs.
    void setFormat(std::string& out, const Resolved& r) {
        // Runs whose resolved format is unchanged write no control words at all.
        if (r == state_) return;
        out += "\\plain\\f";
        appendNumber(out, r.font);
        out += "\\fs";
        appendNumber(out, r.halfPoints);
        if (r.color) {
            out += "\\cf";
            appendNumber(out, r.color);
        }
        if (r.background) {
            out += "\\highlight";
            appendNumber(out, r.background);
        }
        if (r.bold) out += "\\b";
        if (r.italic) out += "\\i";
        if (r.underline) out += "\\ul";
        // The space ends the last control word, so text that follows is not read as part of it.
        // Without it, "\b" followed by "old" would read as "\bold".
        out += ' ';
        state_ = r;
    }

    void writeRun(std::string& out, const formatted::Run& run) {
        // An empty run writes nothing, not even a format change.
        if (run.text.empty()) return;
        const Resolved r = resolve(run.format);
        splitLines(
            run.text,
            [&](std::string_view part) {
                // Empty stretches are skipped, but a break still sets the run's format, so the
                // \par carries the run's look.
                if (part.empty()) return;
                setFormat(out, r);
                appendEscaped(out, part);
            },
            [&] {
                setFormat(out, r);
                out += "\\par\r\n";
            });
    }

    void writePicture(std::string& out, const formatted::Picture& pic) {
        static constexpr char kHex[] = "0123456789abcdef";
        // A picture without JPEG data is left out of the file.
        if (pic.jpeg.empty()) return;
        out += "{\\pict\\jpegblip";
        // With no shown size, the shown size falls back to the picture's pixel size.
        const int shownW = pic.shownWidth > 0 ? pic.shownWidth : pic.width;
        const int shownH = pic.shownHeight > 0 ? pic.shownHeight : pic.height;
        if (pic.width > 0 && pic.height > 0) {
            out += "\\picw";
            appendNumber(out, pic.width);
            out += "\\pich";
            appendNumber(out, pic.height);
        }
        if (shownW > 0 && shownH > 0) {
            out += "\\picwgoal";
            // Example: a picture shown 200 pixels wide gives \picwgoal3000.
            appendNumber(out, static_cast<long long>(shownW) * kTwipsPerPixel);
            out += "\\pichgoal";
            appendNumber(out, static_cast<long long>(shownH) * kTwipsPerPixel);
        }
        out += "\r\n";
        for (size_t i = 0; i < pic.jpeg.size(); ++i) {
            const auto b = static_cast<unsigned char>(pic.jpeg[i]);
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            // Two hex digits per byte, with a line break after every 64 bytes (128 digits).
            if (i % 64 == 63) out += "\r\n";
        }
        out += "}\r\n";
    }

    const formatted::Document& doc_;
    std::string defaultFont_;
    int defaultHalfPoints_ = 24;
    std::vector<std::string> fonts_;
    std::vector<formatted::Rgb> colors_;
    Resolved state_{};
};

}  // namespace

std::string escape(std::string_view text) {
    std::string out;
    splitLines(text, [&](std::string_view part) { appendEscaped(out, part); }, [&] { out += "\\par\r\n"; });
    return out;
}

std::string write(const formatted::Document& doc) {
    // A new Writer is built on each call, so the tables start empty every time.
    return Writer(doc).result();
}

}  // namespace rtf
