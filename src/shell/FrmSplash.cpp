/*
 * Frameless splash window that stays on top, has a fixed size and a white background, and is
 * centred on the primary screen. It paints the splash SVG at its own size.
 */
#include "shell/FrmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/Artwork.h"

FrmSplash::FrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FrmSplash");
    // Closing only hides it; the object is not deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(454, 282);  // 6810 x 4230 units
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Its centre is placed on the centre of the available area; with no primary screen it stays
    // where it was placed.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Rendered again on each paint with the current pixel ratio, so it stays sharp on a denser
    // screen.
    p.drawPixmap(0, 0, artwork::render(QStringLiteral(":/art/splash.svg"), size(), devicePixelRatioF()));
}
