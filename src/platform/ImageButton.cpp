/*
 * Draws its pixmap at the top-left corner and turns input into signals: clicked is emitted only
 * while enabled, for a left press and release inside the widget or for Space, Return or Enter, and
 * hovered for every mouse move.
 */
#include "platform/ImageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ImageButton::ImageButton(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::setPicture(const QPixmap& picture) {
    // An equal cache key means the pixmap already held, so no repaint is scheduled.
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    update();
}

void ImageButton::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void ImageButton::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
}

void ImageButton::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs the press to have been with the left button and the release to land inside the
    // widget's rectangle; releasing outside cancels it.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click && isEnabled()) emit clicked();
}

void ImageButton::mouseMoveEvent(QMouseEvent*) {
    emit hovered();
}

void ImageButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (isEnabled()) emit clicked();
        return;
    }
    QWidget::keyPressEvent(e);
}
