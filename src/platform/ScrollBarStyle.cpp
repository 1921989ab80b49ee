/*
 * Draws scroll bars from cached pictures when it can, and hands every other control and drawing to
 * the wrapped style. drawComplexControl builds a key from the slider option's size, pixel ratio,
 * orientation, state, range, position, direction and palette. It renders into a new pixmap only
 * when QPixmapCache has nothing under that key, then paints the stored picture at the bar's place.
 */
#include "platform/ScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <cmath>

// Wraps a fresh instance of the current application style, made by its name through the style
// factory, so the proxy keeps the same look while drawing through its own base.
ScrollBarStyle::ScrollBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Only a plain, unturned, unscaled drawing, on whole device pixels, can
    // be put down as a picture.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (control != CC_ScrollBar || !bar || bar->rect.isEmpty() ||
        painter->transform().type() > QTransform::TxTranslate || painter->opacity() < 1.0 ||
        ratio != std::floor(ratio)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Every option value that can change the drawing goes into the key, so a change in size,
    // range, position, state or colours looks up a different picture; the palette enters through
    // its cache key.
    const QString key = QStringLiteral("orvalen-scrollbar:%1x%2@%3:%4:%5:%6:%7:%8:%9:%10:%11:%12:%13:%14:%15:%16:%17")
                            .arg(bar->rect.width())
                            .arg(bar->rect.height())
                            .arg(ratio)
                            .arg(int(bar->orientation))
                            .arg(int(bar->state))
                            .arg(int(bar->subControls))
                            .arg(int(bar->activeSubControls))
                            .arg(bar->minimum)
                            .arg(bar->maximum)
                            .arg(bar->sliderPosition)
                            .arg(bar->sliderValue)
                            .arg(bar->pageStep)
                            .arg(bar->singleStep)
                            .arg(bar->upsideDown)
                            .arg(int(bar->direction))
                            .arg(bar->palette.cacheKey())
                            .arg(int(bar->tickPosition));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // Sized in device pixels: a 16×400 bar at ratio 2 gets a 32×800 pixmap, which
        // setDevicePixelRatio maps back onto the 16×400 logical rectangle.
        picture = QPixmap((QSizeF(bar->rect.size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionSlider at0(*bar);
        // The picture's own coordinates start at 0,0, so the copied option is moved there; the
        // finished picture is put at the bar's real corner below.
        at0.rect.moveTo(0, 0);
        QPainter p(&picture);
        QProxyStyle::drawComplexControl(control, &at0, &p, widget);
        // Painting must end before the pixmap is stored and drawn.
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(bar->rect.topLeft(), picture);
}
