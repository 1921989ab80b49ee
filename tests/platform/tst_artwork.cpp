// The pictures drawn at build time are the drawings as the program would draw
// them, and are what it shows.

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include "platform/Artwork.h"

namespace {

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    // Both pictures are turned into ARGB32 so that each pixel reads as one QRgb word whatever
    // format they were loaded in. The loops walk x's size only, so callers check that the sizes
    // agree first.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // Colours under (almost) full transparency do not show.
            if (qAlpha(p[col]) < 8 && qAlpha(q[col]) < 8) continue;
            // QRgb is 0xAARRGGBB, so shifts 0, 8, 16 and 24 pick blue, green, red and alpha. For
            // example, 0xFF102030 against 0xFF10201E differ by 2 in blue, and 2 is returned.
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((p[col] >> shift) & 0xff) - int((q[col] >> shift) & 0xff)));
        }
    }
    return most;
}

}  // namespace

class TstArtwork : public QObject {
    Q_OBJECT
private slots:
    void eachPictureIsItsDrawing() {
        QDirIterator it(":/pre");
        int pictures = 0;
        static const QRegularExpression name(R"(^(.+)-(\d+)x(\d+)@(\d)\.png$)");
        while (it.hasNext()) {
            const QString path = it.next();
            const auto m = name.match(it.fileName());
            QVERIFY2(m.hasMatch(), qPrintable(path));
            const QString resource = ":/art/" + m.captured(1) + ".svg";
            const QSize size(m.captured(2).toInt(), m.captured(3).toInt());
            const qreal dpr = m.captured(4).toInt();
            // Ties the naming rule in prerenderedName to the files that are actually in :/pre.
            QCOMPARE(artwork::prerenderedName(resource, size, dpr), path);
            const QImage built(path);
            const QPixmap drawn = artwork::renderPart(resource, QRectF(), size, dpr);
            // The pixel size is the logical size times the density: 76×52 at 2 gives 152×104.
            QCOMPARE(built.size(), size * dpr);
            QCOMPARE(drawn.size(), size * dpr);
            // PNG keeps colours unpremultiplied: a step of rounding at most.
            QVERIFY2(largestDifference(built, drawn.toImage()) <= 2, qPrintable(path));
            ++pictures;
        }
        // Without this check, an empty :/pre would pass without comparing anything.
        QVERIFY(pictures > 0);
    }

    void renderGivesTheSizeAskedFor_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("dpr");
        // The rows tagged "built" use sizes and densities that have built pictures, and the others
        // do not, so both kinds are compared against renderPart.
        QTest::newRow("built, plain screen") << ":/art/splash.svg" << QSize(454, 282) << 1.0;
        QTest::newRow("built, dense screen") << ":/art/tb_novo.svg" << QSize(76, 52) << 2.0;
        QTest::newRow("drawn: another density") << ":/art/tb_novo.svg" << QSize(76, 52) << 1.5;
        QTest::newRow("drawn: another size") << ":/art/splash.svg" << QSize(300, 200) << 1.0;
    }
    void renderGivesTheSizeAskedFor() {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        QFETCH(qreal, dpr);
        const QPixmap pm = artwork::render(resource, size, dpr);
        // At 1.5, 76×52 is 114×78 pixels, and dividing by the ratio must give back exactly 76×52.
        QCOMPARE(pm.devicePixelRatio(), dpr);
        QCOMPARE(pm.deviceIndependentSize().toSize(), size);
        QVERIFY(largestDifference(pm.toImage(), artwork::renderPart(resource, QRectF(), size, dpr).toImage()) <= 2);
    }
};

QTEST_MAIN(TstArtwork)
#include "tst_artwork.moc"
