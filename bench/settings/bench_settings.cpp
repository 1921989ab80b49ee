// The settings dialog is made again (reading Settings.ini) the first time
// its settings are needed after the user closed it: what that adds to
// applying the settings to "Salmos" 119, the longest chapter.

#include "../BenchWindow.h"

#include "settings/FrmConfig.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto window = benchWindow();
    MainWindow& w = *window;
    showChapter(w, "Salmos", 119);
    QApplication::processEvents();
    auto closeDialog = [&] {
        if (settings::FrmConfig* c = w.settingsDialogs().existingConfig()) c->done(0);
        QApplication::processEvents();
    };
    const auto kept = timesMs(30, [&] { w.SetCorAtual(); }, [] { QApplication::processEvents(); });
    closeDialog();
    const auto anew = timesMs(30, [&] { w.SetCorAtual(); }, closeDialog);
    const auto makeOnly = timesMs(30, [&] { w.settingsDialogs().config(); }, closeDialog);
    std::printf("SetCorAtual on Salmos 119: median %.2f ms with the dialog kept, %.2f ms with the dialog made anew\n",
                kept[15], anew[15]);
    std::printf("making the settings dialog alone (reading Settings.ini): median %.2f ms\n", makeOnly[15]);
    return 0;
}
