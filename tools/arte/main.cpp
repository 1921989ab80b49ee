// orvalen-arte: draws pictures of our SVG artwork at the sizes the program
// shows them at start-up, as PNG, so that the program loads them instead of
// drawing them each time it starts.
//
//   orvalen-arte PASTA DESENHO.svg:LxA:ESCALAS ...
//
// For each drawing, one picture per scale (screen pixels per point, "1,2"),
// named <drawing>-<L>x<A>@<scale>.png, drawn as the program draws it
// (svgImage).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>
#include <cstdio>

#include "platform/SvgImage.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("uso: orvalen-arte PASTA DESENHO.svg:LxA:ESCALAS ...\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "orvalen-arte: não foi possível criar %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split(u':');
        const QStringList size = parts.value(1).split(u'x');
        const int w = size.value(0).toInt(), h = size.value(1).toInt();
        QSvgRenderer svg(parts.value(0));
        if (parts.size() != 3 || w <= 0 || h <= 0 || !svg.isValid()) {
            std::fprintf(stderr, "orvalen-arte: não foi possível ler %s\n", argv[i]);
            return 1;
        }
        for (const QString& scale : parts[2].split(u',')) {
            const int dpr = scale.toInt();
            if (dpr < 1) {
                std::fprintf(stderr, "orvalen-arte: escala inválida em %s\n", argv[i]);
                return 1;
            }
            const QImage image = svgImage(svg, QSize(w, h) * dpr);
            const QString name = QStringLiteral("%1/%2-%3x%4@%5.png")
                                     .arg(dir, QFileInfo(parts[0]).completeBaseName())
                                     .arg(w)
                                     .arg(h)
                                     .arg(dpr);
            if (!image.save(name)) {
                std::fprintf(stderr, "orvalen-arte: não foi possível gravar %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
