/*
 * Starts the application by setting its name, version and icon, loading Qt's Portuguese
 * translations and making Brazilian Portuguese the default locale. It then keeps a single running
 * instance before starting the main window and entering the event loop.
 */
#include <QApplication>
#include <cstdio>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "platform/Artwork.h"
#include "platform/SingleInstance.h"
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

    // One Orvalen per user: a second start brings the running one forward.
    SingleInstance instance;
    if (instance.start() == SingleInstance::Role::Other) {
        std::fputs("O Orvalen já está aberto: a janela dele foi trazida para a frente.\n", stderr);
        return 0;
    }
    // A second start can ask for the window before it exists. asked records that request so
    // comeForward runs again once shown is set.
    QPointer<QWidget> shown;
    bool asked = false;
    auto comeForward = [&] {
        if (!shown) {
            asked = true;  // still starting: once the window is there
            return;
        }
        // Clearing the minimized bit restores a minimized window while keeping its other state
        // flags.
        shown->setWindowState((shown->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        shown->raise();
        shown->activateWindow();
    };
    QObject::connect(&instance, &SingleInstance::activationRequested, comeForward);

    StartupOptions options;
    options.dataDir = QCoreApplication::applicationDirPath();
    auto window = startOrvalen(options);
    // When startup gives no window, the program ends with exit code 1.
    if (!window) return 1;
    shown = window.get();
    if (asked) comeForward();
    return app.exec();
}
