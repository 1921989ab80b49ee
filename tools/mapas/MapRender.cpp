/*
 * Reads an SVG map drawing for its coordinate box, the smallest text as it will be drawn and the
 * font families it names, then renders it into a JPEG scaled so that text reaches a minimum pixel
 * height. scanDrawing walks the XML once with a stack of Context records, one per open element,
 * each copied from its parent and adjusted by the element's own font-size and transform, so
 * character data sees the size and scale it inherits. renderMap feeds the scan to renderScale and
 * renderSize, refuses drawings whose fonts are not installed, paints the SVG onto a white image
 * and writes it through a QSaveFile.
 */
#include "MapRender.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

namespace maprender {
namespace {

// What a text inherits from the elements around it.
struct Context {
    // 16 is the size the root inherits when no element sets one.
    double fontSize = 16;  // in the element's own units ("medium")
    // The product of transformScale over the element and all its ancestors.
    double scale = 1;      // how much the transforms around it shrink or grow it, at least
    // Set on text, tspan and textArea and inherited by their children, so only character data
    // inside them counts as text.
    bool inText = false;
};

// The value of a presentation property, from its attribute or the style
// attribute (which wins), or an empty string.
QString property(const QXmlStreamAttributes& attrs, const QString& name) {
    // The attribute is read first and each matching "name: value" declaration of style then
    // overrides it, the last one winning; e.g. font-size="10" style="font-size:12px" gives "12px".
    // Declarations with no colon or an empty name are skipped.
    QString value = attrs.value(name).toString();
    const QString style = attrs.value(QStringLiteral("style")).toString();
    for (const QString& decl : style.split(u';')) {
        const qsizetype colon = decl.indexOf(u':');
        if (colon > 0 && decl.left(colon).trimmed() == name) value = decl.mid(colon + 1).trimmed();
    }
    return value.trimmed();
}

// A font size against the inherited one: plain numbers and px are user
// units; pt, em and % as CSS has them. Unknown forms keep the inherited size.
double fontSizeOf(const QString& value, double inherited) {
    // Only an unsigned number with an optional exponent and one of these units matches, so "-3",
    // "2mm" or "large" keep the inherited size. With 16 inherited: "12pt" gives 16 (1pt is 4/3
    // px), "1.5em" 24, "50%" 8, "14" or "14px" 14.
    static const QRegularExpression re(QStringLiteral("^([0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*(px|pt|em|%)?$"));
    const auto m = re.match(value);
    if (!m.hasMatch()) return inherited;
    const double n = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == QLatin1String("pt")) return n * 4.0 / 3.0;
    if (unit == QLatin1String("em")) return n * inherited;
    if (unit == QLatin1String("%")) return n * inherited / 100.0;
    return n;
}

// The smallest factor by which a transform list stretches any direction.
double transformScale(const QString& transform) {
    // Each function is reduced to its 2×2 linear part; translate and rotate keep the identity,
    // since neither stretches, and a function with the wrong count of arguments is ignored.
    // Multiplying the smallest stretch of each function never exceeds the smallest stretch of
    // their product, so a text is never taken for larger than it is drawn.
    static const QRegularExpression fn(QStringLiteral("(matrix|scale|rotate|translate|skewX|skewY)\\s*\\(([^)]*)\\)"));
    static const QRegularExpression sep(QStringLiteral("[\\s,]+"));
    double scale = 1;
    auto it = fn.globalMatch(transform);
    while (it.hasNext()) {
        const auto m = it.next();
        std::vector<double> v;
        for (const QString& s : m.captured(2).split(sep, Qt::SkipEmptyParts)) v.push_back(s.toDouble());
        const QString name = m.captured(1);
        double a = 1, b = 0, c = 0, d = 1;
        if (name == QLatin1String("matrix") && v.size() == 6) {
            a = v[0], b = v[1], c = v[2], d = v[3];
        } else if (name == QLatin1String("scale") && !v.empty()) {
            a = v[0];
            d = v.size() > 1 ? v[1] : v[0];
        } else if (name == QLatin1String("skewX") && !v.empty()) {
            c = std::tan(v[0] * M_PI / 180.0);
        } else if (name == QLatin1String("skewY") && !v.empty()) {
            b = std::tan(v[0] * M_PI / 180.0);
        }
        // The smaller singular value of [a c; b d].
        const double t = a * a + b * b + c * c + d * d;
        const double det = a * d - b * c;
        const double root = std::sqrt(std::max(0.0, t * t - 4 * det * det));
        // The smaller singular value is sqrt((t - sqrt(t² - 4·det²)) / 2); for scale(2, 0.5), t =
        // 4.25, det = 1, root = 3.75, giving sqrt(0.25) = 0.5. The max(0, …) calls keep rounding
        // from taking a root of a tiny negative number.
        scale *= std::sqrt(std::max(0.0, (t - root) / 2));
    }
    return scale;
}

bool isGenericFamily(const QString& family) {
    static const QStringList generic = {QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                        QStringLiteral("monospace"), QStringLiteral("cursive"),
                                        QStringLiteral("fantasy"), QStringLiteral("system-ui")};
    // Generic families name no particular font, so they are left out of fontFamilies and renderMap
    // never looks for them among the installed fonts.
    return generic.contains(family, Qt::CaseInsensitive);
}

}  // namespace

std::optional<Drawing> scanDrawing(const QByteArray& svg, QString* error) {
    QXmlStreamReader xml(svg);
    // The base Context is never popped, since EndElement keeps at least one entry, so the root
    // inherits fontSize 16 and scale 1 and stray end tags cannot empty the stack.
    std::vector<Context> stack{Context{}};
    Drawing drawing;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Context here = stack.back();
            const QXmlStreamAttributes attrs = xml.attributes();
            const QString name = xml.name().toString();
            // Only the first element is checked, and it must be svg. Without a four-number
            // viewBox, width and height go through fontSizeOf with 0 inherited: "800" or "800px"
            // gives 800 and "600pt" 800, while "100%", "em" sizes and unknown forms give 0, which
            // the size check after the loop rejects.
            if (!rootSeen) {
                rootSeen = true;
                if (name != QLatin1String("svg")) {
                    if (error) *error = QStringLiteral("o desenho não é um SVG");
                    return std::nullopt;
                }
                const QStringList box =
                    attrs.value(QStringLiteral("viewBox")).toString().split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                                          Qt::SkipEmptyParts);
                if (box.size() == 4) {
                    drawing.viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
                } else {
                    drawing.viewBox = QRectF(0, 0, fontSizeOf(attrs.value(QStringLiteral("width")).toString(), 0),
                                             fontSizeOf(attrs.value(QStringLiteral("height")).toString(), 0));
                }
            }
            const QString size = property(attrs, QStringLiteral("font-size"));
            if (!size.isEmpty()) here.fontSize = fontSizeOf(size, here.fontSize);
            const QString transform = attrs.value(QStringLiteral("transform")).toString();
            // The element's own transform counts for its own text, multiplied into the scale
            // inherited from its ancestors.
            if (!transform.isEmpty()) here.scale *= transformScale(transform);
            QString families = property(attrs, QStringLiteral("font-family"));
            if (!families.isEmpty()) {
                // The first family named is the one the drawing is made for.
                QString first = families.split(u',').first().trimmed();
                first.remove(u'"');
                first.remove(u'\'');
                if (!first.isEmpty() && !isGenericFamily(first) && !drawing.fontFamilies.contains(first))
                    drawing.fontFamilies << first;
            }
            if (name == QLatin1String("text") || name == QLatin1String("tspan") || name == QLatin1String("textArea"))
                here.inText = true;
            stack.push_back(here);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (stack.size() > 1) stack.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            const Context& here = stack.back();
            // Whitespace-only character data, such as indentation between tspans, is ignored. E.g.
            // font-size 10 inside a group with scale(0.5) gives 5 drawing units; a smallestText of
            // 0 means none found yet, so the first positive size replaces it.
            if (here.inText && !xml.isWhitespace()) {
                const double drawn = here.fontSize * here.scale;
                if (drawn > 0 && (drawing.smallestText == 0 || drawn < drawing.smallestText))
                    drawing.smallestText = drawn;
            }
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("erro no XML na linha %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    // Both the viewBox and the width/height fallback must give a positive width and height.
    if (!rootSeen || drawing.viewBox.width() <= 0 || drawing.viewBox.height() <= 0) {
        if (error) *error = QStringLiteral("o desenho não tem tamanho (viewBox, width, height)");
        return std::nullopt;
    }
    return drawing;
}

double renderScale(double smallestText, double minLabelPixels) {
    // With no text the drawing keeps its own size. E.g. a minimum of 13 with smallest text 5 gives
    // 2.6; with smallest text 20 it gives 1, since a drawing is never shrunk.
    if (smallestText <= 0) return 1;
    return std::max(1.0, minLabelPixels / smallestText);
}

QSize renderSize(const QSizeF& drawingSize, double scale) {
    // A hair below a whole pixel is that pixel, not the next one.
    auto whole = [](double v) { return int(std::ceil(v - 1e-6)); };
    return QSize(whole(drawingSize.width() * scale), whole(drawingSize.height() * scale));
}

bool renderMap(const QString& svgPath, const QString& jpgPath, double minLabelPixels, QString* error,
               QSize* renderedSize) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile in(svgPath);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("não foi possível ler %1").arg(svgPath));
    const QByteArray svg = in.readAll();
    QString why;
    const auto drawing = scanDrawing(svg, &why);
    if (!drawing) return fail(QStringLiteral("%1: %2").arg(svgPath, why));
    // A missing font fails the run instead of letting the renderer draw the labels with some other
    // font.
    for (const QString& family : drawing->fontFamilies)
        if (!QFontDatabase::hasFamily(family))
            return fail(QStringLiteral("%1: a fonte \"%2\" não está instalada (pacote fonts-liberation2)")
                            .arg(svgPath, family));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return fail(QStringLiteral("%1: o desenho não pôde ser interpretado").arg(svgPath));
    // The scanned box is set explicitly, so a drawing sized only by width and height is mapped
    // onto the whole image too.
    renderer.setViewBox(drawing->viewBox);
    const QSize size = renderSize(drawing->viewBox.size(), renderScale(drawing->smallestText, minLabelPixels));
    // JPEG has no transparency, so the image is filled white first and transparent parts of the
    // drawing come out white.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so its painting is finished before the image is
        // written.
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // QSaveFile writes to a temporary file and replaces jpgPath only on commit, so a failed write
    // keeps any earlier picture; renderedSize is set only on success.
    QSaveFile out(jpgPath);
    if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("não foi possível criar %1").arg(jpgPath));
    QImageWriter writer(&out, "jpg");
    writer.setQuality(kJpegQuality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) return fail(QStringLiteral("não foi possível gravar %1").arg(jpgPath));
    if (!out.commit()) return fail(QStringLiteral("não foi possível gravar %1").arg(jpgPath));
    if (renderedSize) *renderedSize = size;
    return true;
}

}  // namespace maprender
