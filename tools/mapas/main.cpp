// orvalen-mapas: renders a map drawing (SVG) into the JPEG picture the map
// viewer shows, at a size where its smallest label stays legible.
//
//   orvalen-mapas DESENHO.svg MAPA.jpg [MENOR_ROTULO_EM_PIXELS]

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

#include "MapRender.h"

int main(int argc, char** argv) {
    // Nothing is shown: the fonts are all the rendering needs of a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "uso: orvalen-mapas DESENHO.svg MAPA.jpg [MENOR_ROTULO_EM_PIXELS]\n");
        return 2;
    }
    double minLabel = maprender::kMinLabelPixels;
    if (args.size() == 4) {
        bool ok = false;
        minLabel = args[3].toDouble(&ok);
        if (!ok || minLabel <= 0) {
            std::fprintf(stderr, "orvalen-mapas: tamanho de rótulo inválido: %s\n", qPrintable(args[3]));
            return 2;
        }
    }
    QElapsedTimer clock;
    clock.start();
    QString error;
    QSize size;
    if (!maprender::renderMap(args[1], args[2], minLabel, &error, &size)) {
        std::fprintf(stderr, "orvalen-mapas: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("orvalen-mapas: %s %dx%d em %lld ms\n", qPrintable(args[2]), size.width(), size.height(),
                static_cast<long long>(clock.elapsed()));
    return 0;
}
