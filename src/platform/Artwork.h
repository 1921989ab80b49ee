#pragma once
// The program's pictures are vector drawings in the resources, rendered at
// the screen's pixel density.

#include <QIcon>
#include <QRect>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace artwork {

// Renders a picture of the resources at the given size in device-independent
// pixels, sharp on high-density screens. The pictures shown at start-up are
// drawn when the program is built, at their sizes, for densities 1 and 2;
// those are loaded rather than drawn again.
QPixmap render(const QString& resource, QSize size, qreal devicePixelRatio);

// Where the picture drawn at build time for that size and density would be.
QString prerenderedName(const QString& resource, QSize size, qreal devicePixelRatio);

// Renders only the part `viewBox` of a picture (in its own units).
QPixmap renderPart(const QString& resource, const QRectF& viewBox, QSize size, qreal devicePixelRatio);

QIcon programIcon();

// Looks of a toolbar button drawn over the toolbar's background. `place` is
// the button's rectangle in the toolbar, so the background lines up.
enum class Look { Rest, Hover, Disabled, Active };
QPixmap buttonLook(const QString& resource, const QRect& place, Look look, qreal devicePixelRatio);

// The toolbar's background for a rectangle of the toolbar.
void paintToolbarBackground(class QPainter& p, const QRect& area, int toolbarHeight);
constexpr int kToolbarHeight = 61;

}  // namespace artwork
