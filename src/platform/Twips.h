#pragma once
// Window geometry is planned in units of 1/1440 inch, 15 to a pixel at the
// usual screen density.

#include <QRect>

inline int px(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / 15; }

inline QRect pxRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
