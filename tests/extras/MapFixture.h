#pragma once
// Map pictures for the tests: twelve JPEG files, each of its own colour with
// a dark cross through its middle, in a folder of the test's.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

// The colour of map n (1 to 12): far enough apart to tell them on screen.
inline QColor mapColour(int n) {
    return QColor::fromHsv((n * 29) % 360, 160, 235);
}

// Writes map1.jpg ... map12.jpg (size given) into `dir`, except the ones in `skip`.
inline bool writeMapPictures(const QString& dir, QSize size = QSize(1300, 975), QList<int> skip = {}) {
    for (int n = 1; n <= 12; ++n) {
        if (skip.contains(n)) continue;
        QImage image(size, QImage::Format_RGB32);
        image.fill(mapColour(n));
        QPainter p(&image);
        p.setPen(QPen(QColor(20, 20, 20), 9));
        p.drawLine(0, size.height() / 2, size.width(), size.height() / 2);
        p.drawLine(size.width() / 2, 0, size.width() / 2, size.height());
        p.end();
        if (!image.save(QDir(dir).filePath(QStringLiteral("map%1.jpg").arg(n)), "JPG", 92)) return false;
    }
    return true;
}

// True when two colours differ by little in each channel (JPEG is lossy).
inline bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
