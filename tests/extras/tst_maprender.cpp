// Rendering the map drawings into the viewer's pictures: how the smallest
// label is found, the scale and size it gives, the pictures of a small
// drawing, and the twelve pictures the build put beside the program.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "MapRender.h"

namespace {

// Wraps a body in an SVG root with the SVG namespace and, by default, a 1200×900 viewBox. A
// different box replaces that attribute, so passing "" gives a root with no size at all;
// boxAndFonts relies on that to get a refusal.
QByteArray svg(const QByteArray& body, const QByteArray& box = "viewBox=\"0 0 1200 900\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + box + ">" +
           body + "</svg>";
}

// Succeeds only if the file opened and the whole array was written, so a short write counts as a
// failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class TstMapRender : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a drawing with the smallest label size scanDrawing must report, in drawing
    // units. Worked cases: 12pt is 16 units (12 × 4/3), so 0.5em inside it is 8. A scale(0.5)
    // turns 16 into 8. A rotation leaves 13 unchanged. matrix(1 0 0 0.5) halves only the vertical
    // axis and still turns 12 into 6, so the smaller axis sets the size. Texts holding only
    // blanks, and a group size that never reaches a text, are ignored. A drawing with no text
    // reports 0.
    void smallestText_data() {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<double>("smallest");
        QTest::newRow("attribute on the text")
            << svg("<text x='1' y='1' font-size='14'>A</text><text font-size='11'>B</text>") << 11.0;
        QTest::newRow("inherited from groups")
            << svg("<g font-size='9'><g><text>Judeia</text></g></g><text font-size='12'>C</text>") << 9.0;
        QTest::newRow("style wins over the attribute")
            << svg("<text font-size='20' style='fill:red; font-size: 10px'>A</text>") << 10.0;
        QTest::newRow("points and em")
            << svg("<g font-size='12pt'><text>A</text><text font-size='0.5em'>B</text></g>") << 8.0;
        QTest::newRow("percent of the parent") << svg("<g font-size='20'><text font-size='50%'>A</text></g>") << 10.0;
        QTest::newRow("scaled by a transform")
            << svg("<g transform='translate(5,5) scale(0.5)'><text font-size='16'>A</text></g>") << 8.0;
        QTest::newRow("rotation keeps the size")
            << svg("<text font-size='13' transform='rotate(-30 10 10)'>A</text>") << 13.0;
        QTest::newRow("a matrix squeezing one way")
            << svg("<g transform='matrix(1 0 0 0.5 0 0)'><text font-size='12'>A</text></g>") << 6.0;
        QTest::newRow("tspan inside a text")
            << svg("<text font-size='14'>A<tspan font-size='7'>b</tspan></text>") << 7.0;
        QTest::newRow("empty texts do not count")
            << svg("<text font-size='5'>  </text><text font-size='15'>A</text>") << 15.0;
        QTest::newRow("a group's size ends with the group")
            << svg("<g font-size='6'><rect width='1' height='1'/></g><text font-size='18'>A</text>") << 18.0;
        QTest::newRow("no text") << svg("<rect width='10' height='10'/>") << 0.0;
    }
    // svg() always adds the 1200×900 viewBox, so the box check holds for every row, and the sizes
    // are compared exactly.
    void smallestText() {
        QFETCH(QByteArray, drawing);
        QFETCH(double, smallest);
        QString error;
        const auto d = maprender::scanDrawing(drawing, &error);
        QVERIFY2(d, qPrintable(error));
        QCOMPARE(d->smallestText, smallest);
        QCOMPARE(d->viewBox, QRectF(0, 0, 1200, 900));
    }

    // The expected list keeps only the first family of each declaration, without quotes. Arial and
    // the generic serif are absent. Family names given through style are read as well.
    void boxAndFonts() {
        QString error;
        auto d = maprender::scanDrawing(svg("<text font-family=\"'Liberation Sans', Arial, sans-serif\">A</text>"
                                            "<g style='font-family: Liberation Serif'><text>B</text></g>"
                                            "<text font-family='serif'>C</text>",
                                            "width='300' height='200'"),
                                        &error);
        QVERIFY2(d, qPrintable(error));
        QCOMPARE(d->viewBox, QRectF(0, 0, 300, 200));
        QCOMPARE(d->fontFamilies, QStringList({"Liberation Sans", "Liberation Serif"}));

        // An unclosed element must give a message mentioning XML. A non-SVG root and an SVG root
        // with neither viewBox nor width/height must both be refused.
        QVERIFY(!maprender::scanDrawing("<svg><text>", &error));
        QVERIFY(error.contains("XML"));
        QVERIFY(!maprender::scanDrawing("<html/>", &error));
        QVERIFY(!maprender::scanDrawing(svg("", ""), &error));
    }

    // With kMinLabelPixels at 13, as the "13 units: as drawn" row shows, the scale is 13 divided
    // by the smallest label but never below 1. Labels of 9 units give 13/9 ≈ 1.444, and 1200 ×
    // 1.444 = 1733.3 becomes 1734, so sizes round up. The other axis gives 900 × 13/9 = 1300
    // exactly. Labels of 10 units give 1.3, hence 1560×1170. Large labels and a size of 0 both
    // give scale 1.
    void scaleAndSize_data() {
        QTest::addColumn<double>("smallest");
        QTest::addColumn<QSize>("size");
        QTest::newRow("labels of 9 units") << 9.0 << QSize(1734, 1300);
        QTest::newRow("labels of 10 units") << 10.0 << QSize(1560, 1170);
        QTest::newRow("labels of 13 units: as drawn") << 13.0 << QSize(1200, 900);
        QTest::newRow("large labels: never smaller") << 40.0 << QSize(1200, 900);
        QTest::newRow("no labels: as drawn") << 0.0 << QSize(1200, 900);
    }
    void scaleAndSize() {
        QFETCH(double, smallest);
        QFETCH(QSize, size);
        const double scale = maprender::renderScale(smallest, maprender::kMinLabelPixels);
        QCOMPARE(maprender::renderSize(QSizeF(1200, 900), scale), size);
        // The 1e-9 margin absorbs floating-point error in smallest × scale, which would otherwise
        // land just under 13.
        if (smallest > 0) QVERIFY(smallest * scale >= maprender::kMinLabelPixels - 1e-9);
    }

    void rendersASmallDrawing() {
        QTemporaryDir dir;
        const QString in = dir.filePath("m.svg"), out = dir.filePath("m.jpg");
        // Blue left half, red right half, and a label of 6.5 units: twice the size.
        QVERIFY(writeFile(in, svg("<rect width='100' height='80' fill='#0000ff'/>"
                                  "<rect x='100' width='100' height='80' fill='#ff0000'/>"
                                  "<text x='10' y='40' font-family='Liberation Sans' font-size='6.5'>Jope</text>",
                                  "viewBox='0 0 200 80' width='200' height='80'")));
        QString error;
        QSize size;
        // The label is 6.5 units and 13 pixels are asked for, so the scale is 2 and the 200×80
        // drawing must come out at 400×160.
        QVERIFY2(maprender::renderMap(in, out, 13, &error, &size), qPrintable(error));
        QCOMPARE(size, QSize(400, 160));
        QImageReader reader(out);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(400, 160));
        // (300,150) lies in the right half after doubling and must be red; (150,150) lies in the
        // left half and must be blue. The 60/200 thresholds leave room for JPEG noise.
        QVERIFY(qBlue(image.pixel(300, 150)) < 60 && qRed(image.pixel(300, 150)) > 200);
        QVERIFY(qBlue(image.pixel(150, 150)) > 200 && qRed(image.pixel(150, 150)) < 60);
        // After a successful render, no file named after the output plus ".tmp" may remain beside
        // it.
        QVERIFY(!QFile::exists(out + ".tmp"));
    }

    void refusals() {
        QTemporaryDir dir;
        const QString out = dir.filePath("m.jpg");
        // Placeholder bytes in the output path let the test prove at the end that no failed render
        // touched it.
        QVERIFY(writeFile(out, "earlier picture"));
        QString error;
        // A font that is not installed would move the labels.
        const QString strange = dir.filePath("fonte.svg");
        QVERIFY(writeFile(strange, svg("<text font-family='Fonte Que Nao Existe' font-size='12'>A</text>")));
        QVERIFY(!maprender::renderMap(strange, out, 13, &error));
        // The message must name the missing font and contain the Portuguese phrase for "is not
        // installed".
        QVERIFY2(error.contains("Fonte Que Nao Existe") && error.contains("não está instalada"), qPrintable(error));
        // A missing or broken drawing leaves the earlier picture alone.
        QVERIFY(!maprender::renderMap(dir.filePath("nada.svg"), out, 13, &error));
        QVERIFY(error.contains("não foi possível ler"));
        const QString broken = dir.filePath("quebrado.svg");
        // The unclosed <g> makes the drawing broken XML.
        QVERIFY(writeFile(broken, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><g>"));
        QVERIFY(!maprender::renderMap(broken, out, 13, &error));
        QFile earlier(out);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier picture"));
    }

    // The pictures the build placed beside the program: one for every
    // drawing, at the size where its smallest label reaches 13 pixels.
    void builtPictures() {
        // ORVALEN_DATA_DIR and ORVALEN_BIN_DIR are compile-time string macros joined to the
        // literal paths.
        const QDir drawings(QStringLiteral(ORVALEN_DATA_DIR "/mapas"));
        const QStringList sources = drawings.entryList({QStringLiteral("*.svg")}, QDir::Files);
        QCOMPARE(sources.size(), 12);
        for (const QString& name : sources) {
            const QString source = drawings.filePath(name);
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString error;
            const auto drawing = maprender::scanDrawing(f.readAll(), &error);
            QVERIFY2(drawing, qPrintable(error));
            // Each shipped drawing must have at least one label; otherwise its scale would
            // silently fall back to 1.
            QVERIFY2(drawing->smallestText > 0, qPrintable(source));
            const double scale = maprender::renderScale(drawing->smallestText, maprender::kMinLabelPixels);
            const QString picture =
                QDir(ORVALEN_BIN_DIR).filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".jpg"));
            QImageReader reader(picture);
            QVERIFY2(reader.canRead(), qPrintable(picture));
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            // The picture's actual size must match exactly what renderSize computes from the
            // drawing's box and scale, so a stale or differently scaled picture fails here.
            QCOMPARE(reader.size(), maprender::renderSize(drawing->viewBox.size(), scale));
            QVERIFY(drawing->smallestText * scale >= maprender::kMinLabelPixels - 1e-9);
            QVERIFY(reader.size().width() >= 1200 && reader.size().height() >= 900);
            // Not older than its drawing.
            QVERIFY(QFileInfo(picture).lastModified() >= QFileInfo(source).lastModified());
        }
        // Pictures are named after each drawing's base name, so this loop separately requires the
        // names map1 to map12 to exist.
        for (int i = 1; i <= 12; ++i)
            QVERIFY(QFile::exists(QDir(ORVALEN_BIN_DIR).filePath(QStringLiteral("map%1.jpg").arg(i))));
    }
};

QTEST_MAIN(TstMapRender)
#include "tst_maprender.moc"
