#pragma once
// One way of drawing our SVG artwork into pixels, shared by the program and
// by the build tools that draw pictures of it ahead of time, so that a picture
// drawn at build time is the one the program would draw.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// The drawing (or the part of it that `svg`'s view box shows) filling an
// image of `pixels`, antialiased, on transparency.
inline QImage svgImage(QSvgRenderer& svg, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}
