#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

#include "shell/FrmSplash.h"
#include "platform/EspeakEngine.h"
#include "shell/MainWindow.h"

std::unique_ptr<MainWindow> startOrvalen(const StartupOptions& options) {
    FrmSplash splash;
    splash.show();
    splash.repaint();
    // Paint the splash before the pause; the pause takes no input.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (options.splashWait) QThread::msleep(1500);

    // The voice that reads aloud lives as long as the window.
    auto* engine = new EspeakEngine();
    auto main = std::make_unique<MainWindow>(engine);
    engine->setParent(main.get());
    QString error;
    if (!main->load(options.dataDir, &error)) {
        splash.close();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvalen"),
                        QStringLiteral("Não foi possível ler o arquivo “biblia.Txt”, que contém o texto da "
                                       "Bíblia.\n\nProcurado na pasta:\n%1\n\nMotivo: %2\n\n"
                                       "Reinstale o Orvalen para recuperar o arquivo.")
                            .arg(QDir::toNativeSeparators(QDir(options.dataDir).absolutePath()), error),
                        QMessageBox::Ok);
        box.setObjectName("MsgBibliaAusente");
        box.exec();
        return nullptr;
    }
    // Fill the screen even where no window manager maximizes the window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    splash.close();
    main->showStartupNotices();
    // The tip comes once the splash, which stays on top, has gone.
    if (options.startupTip) main->settingsDialogs().showStartupTip();
    return main;
}
