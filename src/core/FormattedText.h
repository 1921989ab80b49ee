#pragma once
// A description of formatted text, free of any toolkit: paragraphs of runs
// that share one character format, and pictures. The text views describe
// their content this way, and the file writers work from the description.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace formatted {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Format {
    std::string font;               // family name, UTF-8; empty: the document's
    double points = 0;              // size; 0 or less: the document's
    std::optional<Rgb> color;       // none: the reader's automatic colour
    std::optional<Rgb> background;  // none: no highlight
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Format&, const Format&) = default;
};

// Text in UTF-8. A tab is a tab and U+2028 a line break inside the
// paragraph. Paragraphs are normally separate, but CR, LF or CR LF inside a
// run also end a paragraph.
struct Run {
    std::string text;
    Format format;
};

// A picture as JPEG data, shown at a size in pixels (1/96 inch).
struct Picture {
    std::string jpeg;
    int width = 0;  // pixels of the picture itself
    int height = 0;
    int shownWidth = 0;  // on the page; 0: as the picture
    int shownHeight = 0;
};

using Piece = std::variant<Run, Picture>;

struct Paragraph {
    std::vector<Piece> pieces;
    // The format of the paragraph's end (what an empty line is typed in).
    Format mark;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    std::string font = "Arial";  // the default format
    double points = 12;
    std::optional<Rgb> page;  // background colour of the page; none: the reader's
};

}  // namespace formatted
