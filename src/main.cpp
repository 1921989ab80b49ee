#include <QApplication>

#include "shell/Artwork.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setOrganizationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(QStringLiteral(ORVALEN_VERSION));
    QApplication::setWindowIcon(artwork::programIcon());

    StartupOptions options;
    options.dataDir = QCoreApplication::applicationDirPath();
    auto window = startOrvalen(options);
    if (!window) return 1;
    return app.exec();
}
