#pragma once
// Start-up: the splash, the main window's load step, and its failure.

#include <QString>
#include <memory>

class MainWindow;

struct StartupOptions {
    QString dataDir;       // the folder of biblia.Txt and the other data files
    bool splashWait = true;  // the splash's 1500 ms pause (benchmarks turn it off)
    bool startupTip = true;  // the tip dialog, unless the settings switch it off (benchmarks turn it off)
};

// Shows the splash, loads the main window and shows it. When the scripture
// cannot be read, says so in a message box and returns nothing.
std::unique_ptr<MainWindow> startOrvalen(const StartupOptions& options);
