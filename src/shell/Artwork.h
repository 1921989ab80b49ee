#pragma once
// The program's pictures are vector drawings in the resources, rendered at
// the screen's pixel density.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace artwork {

// Renders a picture of the resources at the given size in device-independent
// pixels, sharp on high-density screens.
QPixmap render(const QString& resource, QSize size, qreal devicePixelRatio);

QIcon programIcon();

}  // namespace artwork
