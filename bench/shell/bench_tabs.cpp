// Switching between two chapter windows by clicking their tabs: each click
// brings the lists in step and loads the chapter again.

#include <QTabBar>
#include <QTest>

#include "../BenchWindow.h"
#include "platform/TabStrip.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto w = benchWindow();
    showChapter(*w, "Salmos", 119);
    w->newWindow();
    showChapter(*w, "Isaías", 53);
    QApplication::processEvents();
    QTabBar* tabs = w->tabStrip()->tabBar();
    int click = 0;
    const auto ms = timesMs(40, [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(click++ % 2).center()); },
                            [] { QApplication::processEvents(); });
    std::printf("tab switch between Salmos 119 and Isaías 53: median %.2f ms, best %.2f ms, worst %.2f ms (40 runs)\n",
                ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
