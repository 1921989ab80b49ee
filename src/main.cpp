#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/Artwork.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(QStringLiteral(ORVALEN_VERSION));
    QApplication::setWindowIcon(artwork::programIcon());
    // Qt's own words (standard buttons, the text boxes' menus) in Portuguese.
    QTranslator qtWords;
    if (qtWords.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtWords);
    QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));

    StartupOptions options;
    options.dataDir = QCoreApplication::applicationDirPath();
    auto window = startOrvalen(options);
    if (!window) return 1;
    return app.exec();
}
