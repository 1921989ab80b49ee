/*
 * Renders the SVG pictures of the resources into pixmaps at a screen's pixel density, and builds
 * the program icon from them.
 */
#include "shell/Artwork.h"

#include <QPainter>
#include <QSvgRenderer>

static void initArtResources() { Q_INIT_RESOURCE(orvalen); }

namespace artwork {

QPixmap render(const QString& resource, QSize size, qreal dpr) {
    // The static runs Q_INIT_RESOURCE only once, on the first call, before any resource is read.
    static const bool ready = (initArtResources(), true);
    (void)ready;
    // Example: a size of 100x50 at a ratio of 2 gives a 200x100 pixmap, which the ratio set below
    // paints as 100x50.
    QPixmap pm(size * dpr);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size * dpr)));
    p.end();
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon programIcon() {
    // Built once, on the first call, from seven square sizes; later calls return the same icon.
    static const QIcon icon = [] {
        QIcon i;
        for (int s : {16, 24, 32, 48, 64, 128, 256})
            i.addPixmap(render(QStringLiteral(":/art/icon.svg"), QSize(s, s), 1.0));
        return i;
    }();
    return icon;
}

}  // namespace artwork
