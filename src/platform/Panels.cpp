/*
 * Builds the pieces of the side panels: fonts, a widget that paints a resource picture scaled to
 * its own size, styled header labels placed at fixed positions, and the setup that gives a
 * document window a white body.
 */
#include "platform/Panels.h"

#include <QMdiSubWindow>

#include <QPainter>

#include "platform/Artwork.h"

QFont arial(qreal points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

PictureWidget::PictureWidget(const QString& name, const QString& resource, QWidget* parent)
    : QWidget(parent), resource_(resource) {
    setObjectName(name);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (resource_.isEmpty()) return;
    QPainter p(this);
    // The picture is rendered on each paint at the widget's current size and pixel ratio, so a
    // resize needs no extra step.
    p.drawPixmap(rect(), artwork::render(resource_, size(), devicePixelRatioF()));
}

QLabel* headerLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, const QString& colour,
                    const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    label->setGeometry(place);
    return label;
}

QWidget* toolWindowBody(QMdiSubWindow* window, const QString& objectName, const QString& title) {
    window->setObjectName(objectName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->setWindowIcon(artwork::programIcon());
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    window->setFont(tahoma);

    auto* body = new QWidget(window);
    body->setObjectName("Picfundo");
    // Auto-fill with the white palette makes the body paint its own background instead of showing
    // the window's.
    body->setAutoFillBackground(true);
    QPalette white = body->palette();
    white.setColor(QPalette::Window, Qt::white);
    body->setPalette(white);
    window->setWidget(body);
    return body;
}
