#pragma once
// Turning the map drawings (SVG) into the JPEG pictures the map viewer shows.
//
// A drawing is rendered whole, at a scale where its smallest text comes out
// at least kMinLabelPixels pixels high (the font size in pixels), and never
// smaller than the drawing's own size.

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace maprender {

// The smallest font size, in pixels of the picture, that a label may have.
constexpr double kMinLabelPixels = 13.0;

// JPEG quality of the pictures (0-100).
constexpr int kJpegQuality = 90;

struct Drawing {
    QRectF viewBox;        // the drawing's own coordinates
    QSizeF size;           // its width and height, in its own units
    double smallestText = 0;  // smallest font size of any text, as drawn (0: no text)
    QStringList fontFamilies;  // every font family named, in first-use order
};

// Reads what the rendering needs to know of a drawing: its box, the
// smallest of its texts (font sizes inherited from the groups around a text
// and scaled by their transforms) and the fonts it names. Nothing, with
// *error set, when the drawing cannot be read.
std::optional<Drawing> scanDrawing(const QByteArray& svg, QString* error);

// The scale at which the smallest text reaches `minLabelPixels`, never below 1.
double renderScale(double smallestText, double minLabelPixels);

// The picture's size for a drawing at a scale, rounded up to whole pixels.
QSize renderSize(const QSizeF& drawingSize, double scale);

// Renders the drawing at `svgPath` into a JPEG at `jpgPath`, at renderScale()
// of its smallest text. The picture is written to a temporary file that then
// replaces any earlier one. The fonts the drawing names must be installed:
// another font would move the labels. False, with *error set in Portuguese,
// when it could not be done.
bool renderMap(const QString& svgPath, const QString& jpgPath, double minLabelPixels, QString* error,
               QSize* renderedSize = nullptr);

}  // namespace maprender
