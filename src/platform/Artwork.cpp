/*
 * Renders the program's SVG resources to pixmaps at a given size and pixel density. render loads a
 * PNG drawn at build time when one exists for density 1 or 2, draws through the SVG otherwise, and
 * caches each result by resource, size and density. renderPart draws a sub-rectangle without
 * caching. buttonLook builds a toolbar button by stacking the toolbar gradient, an optional plate
 * and the drawing, which is greyed when disabled.
 */
#include "platform/Artwork.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QImage>
#include <QSvgRenderer>

#include "platform/SvgImage.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in a global function.
static void initArtResources() { Q_INIT_RESOURCE(orvalen); }

namespace artwork {

namespace {
void ensureResources() {
    // A function-local static is initialised once, and thread-safely, so the resources are
    // registered on first use only.
    static const bool ready = (initArtResources(), true);
    (void)ready;
}
}  // namespace

namespace {

// Draws the picture (or the part `viewBox` of it) at the size, sharp at the
// screen's pixel density.
QPixmap draw(const QString& resource, const QRectF& viewBox, QSize size, qreal dpr) {
    ensureResources();
    QSvgRenderer svg(resource);
    if (viewBox.isValid()) svg.setViewBox(viewBox);
    // The image is drawn in device pixels and then marked with the ratio. Example: 32×32 at ratio
    // 2 is a 64×64 image that lays out as 32×32.
    QPixmap pm = QPixmap::fromImage(svgImage(svg, size * dpr));
    pm.setDevicePixelRatio(dpr);
    return pm;
}

}  // namespace

QString prerenderedName(const QString& resource, QSize size, qreal dpr) {
    return QStringLiteral(":/pre/%1-%2x%3@%4.png")
        .arg(QFileInfo(resource).completeBaseName())
        .arg(size.width())
        .arg(size.height())
        .arg(qRound(dpr));
}

QPixmap render(const QString& resource, QSize size, qreal dpr) {
    // Pictures are drawn again on every paint; each size is rendered once.
    static QHash<QString, QPixmap> cache;
    // The key keeps the ratio unrounded, so ratios such as 1.25 and 1.5 are cached apart.
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(resource).arg(size.width()).arg(size.height()).arg(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    // What is shown at start-up was drawn when the program was built.
    QPixmap pm;
    // Only ratios of exactly 1 or 2 look for a built file. A failed load leaves pm null, and the
    // picture is then drawn instead.
    if (dpr == 1 || dpr == 2) {
        const QString name = prerenderedName(resource, size, dpr);
        if (pm.load(name)) pm.setDevicePixelRatio(dpr);
    }
    if (pm.isNull()) pm = draw(resource, QRectF(), size, dpr);
    // The cache only grows: nothing is ever removed from it.
    cache.insert(key, pm);
    return pm;
}

// Drawn anew on every call.
QPixmap renderPart(const QString& resource, const QRectF& viewBox, QSize size, qreal dpr) {
    return draw(resource, viewBox, size, dpr);
}

QIcon programIcon() {
    // Built once, from seven sizes at ratio 1.
    static const QIcon icon = [] {
        QIcon i;
        for (int s : {16, 24, 32, 48, 64, 128, 256})
            i.addPixmap(render(QStringLiteral(":/art/icon.svg"), QSize(s, s), 1.0));
        return i;
    }();
    return icon;
}

}  // namespace artwork

namespace artwork {

void paintToolbarBackground(QPainter& p, const QRect& area, int toolbarHeight) {
    // The gradient spans from 0 to toolbarHeight in painter coordinates, so any area of the
    // toolbar gets the same colour at the same height.
    QLinearGradient g(0, 0, 0, toolbarHeight);
    g.setColorAt(0, QColor(0xf7, 0xf9, 0xfd));
    g.setColorAt(0.55, QColor(0xe8, 0xef, 0xfa));
    g.setColorAt(1, QColor(0xd3, 0xdf, 0xf2));
    p.fillRect(area, g);
}

QPixmap buttonLook(const QString& resource, const QRect& place, Look look, qreal dpr) {
    QPixmap pm(place.size() * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The toolbar's background, shifted so that it lines up with the toolbar.
    p.save();
    // Shifts the drawing by the button's position, so the band of gradient behind the button lands
    // at the pixmap's origin. Example: a button at y = 8 shows the gradient rows from 8 downward.
    p.translate(-place.topLeft());
    paintToolbarBackground(p, place, kToolbarHeight);
    p.restore();

    // Hover and active looks: a rounded, shaded plate behind the drawing.
    auto plate = [&](QColor top, QColor bottom, QColor edge) {
        QLinearGradient g(0, 0, 0, place.height());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(edge, 1));
        p.setBrush(g);
        // The half-pixel inset centres the 1-pixel pen on pixel rows, which keeps the edge sharp.
        p.drawRoundedRect(QRectF(0.5, 0.5, place.width() - 1, place.height() - 1), 5, 5);
    };
    if (look == Look::Hover) plate(QColor(255, 255, 255), QColor(0xcf, 0xe2, 0xfb), QColor(0x6f, 0x9b, 0xe0));
    else if (look == Look::Active) plate(QColor(0xff, 0xf4, 0xc9), QColor(0xff, 0xd9, 0x6a), QColor(0xc9, 0x8a, 0x10));
    QPixmap drawing = render(resource, place.size(), dpr);
    if (look == Look::Disabled) {
        QImage img = drawing.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const int grey = qGray(line[x]);
                // Maps grey 0–255 onto 150–240, adds 6 to blue (capped at 255) and keeps 70% of
                // the alpha. Example: an opaque black pixel becomes (150,150,156) with alpha 178.
                const int light = 150 + grey * 90 / 255;
                line[x] = qRgba(light, light, light + 6 > 255 ? 255 : light + 6, qAlpha(line[x]) * 70 / 100);
            }
        }
        drawing = QPixmap::fromImage(img);
        drawing.setDevicePixelRatio(dpr);
    }
    p.drawPixmap(0, 0, drawing);
    p.end();
    return pm;
}

}  // namespace artwork
