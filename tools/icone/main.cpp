// orvalen-icone: draws the program's icon (resources/art/icon.svg) as PNG
// pictures at the sizes desktops look for, into hicolor/<n>x<n>/apps/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>
#include <cstdio>

#include "platform/SvgImage.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("uso: orvalen-icone ICONE.svg PASTA NOME\n", stderr);
        return 2;
    }
    // Set before QGuiApplication is built, so the tool runs with no display; the SVG renderer
    // still needs a QGuiApplication for fonts and painting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "orvalen-icone: não foi possível ler %s\n", argv[1]);
        return 1;
    }
    // Each size gets its own folder, e.g. 48 writes PASTA/48x48/apps/NOME.png; mkpath creates
    // missing folders, and the first failure ends the run with the smaller sizes already written.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QImage image = svgImage(svg, QSize(size, size));
        if (!QDir().mkpath(dir) || !image.save(dir + "/" + QString::fromLocal8Bit(argv[3]) + ".png")) {
            std::fprintf(stderr, "orvalen-icone: não foi possível gravar em %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
