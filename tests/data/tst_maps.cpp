// The twelve Bible maps as Qt's SVG renderer, which the map viewer uses,
// reads and draws them.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

namespace {

QString mapPath(int n) { return QString(ORVALEN_MAPAS_DIR "/map%1.svg").arg(n); }

QString source(int n) {
    QFile f(mapPath(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

class TstMaps : public QObject {
    Q_OBJECT
private slots:
    void everyMapDraws() {
        for (int n = 1; n <= 12; ++n) {
            QSvgRenderer svg(mapPath(n));
            QVERIFY2(svg.isValid(), qPrintable(mapPath(n)));
            QCOMPARE(svg.defaultSize(), QSize(1200, 900));
            // Drawn at the viewer's size, the map covers the whole picture.
            QImage image(1100, 825, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter p(&image);
            svg.render(&p);
            p.end();
            for (const QPoint at : {QPoint(2, 2), QPoint(550, 412), QPoint(1097, 822)})
                QVERIFY2(qAlpha(image.pixel(at)) == 255, qPrintable(QString("map %1").arg(n)));
        }
    }

    // "1 – Jerusalém nos Tempos de Jesus": the number, an en dash, the name,
    // in the file's title and in the title drawn on the map.
    void titlesWithAnEnDash() {
        for (int n = 1; n <= 12; ++n) {
            const QString svg = source(n);
            const auto title = QRegularExpression("<title>([^<]*)</title>").match(svg);
            QVERIFY2(title.hasMatch(), qPrintable(mapPath(n)));
            const QString name = title.captured(1);
            QVERIFY2(name.startsWith(QString::number(n) + " – "), qPrintable(name));
            QVERIFY2(svg.count(">" + name + "</text>") == 1, qPrintable(name));
            QVERIFY2(!svg.contains(QRegularExpression(QString(">%1 - ").arg(n))), qPrintable(name));
        }
        QCOMPARE(QRegularExpression("<title>([^<]*)</title>").match(source(6)).captured(1),
                 QString("6 – Jerusalém do Antigo Testamento"));
    }

    // Map 10 is the densest: its smallest labels are 13 units high, about 13
    // pixels at the viewer's size.
    void denseMapLabelsAreLegible() {
        const QString svg = source(10);
        int labels = 0;
        for (auto it = QRegularExpression(R"re(font-size="([0-9.]+)")re").globalMatch(svg); it.hasNext();) {
            const double size = it.next().captured(1).toDouble();
            QVERIFY2(size >= 13, qPrintable(QString::number(size)));
            ++labels;
        }
        QVERIFY(labels > 100);
    }

    // Lc 24.13 puts Emaús 60 stadia, about 11 km, from Jerusalém; the site is
    // not known, and the map shows it so.
    void emmausIsMarkedUncertain() {
        const QString svg = source(11);
        QVERIFY(!svg.contains("Emaús (provável)"));
        QVERIFY(svg.contains(">Emaús (local incerto)</text>"));
        QVERIFY(svg.contains("60 estádios (c. 11 km)"));
    }
};

QTEST_MAIN(TstMaps)
#include "tst_maps.moc"
