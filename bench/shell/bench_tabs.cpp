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
    // Each way on its own: tab 0 holds Salmos 119, tab 1 Isaías 53.
    for (int tab : {0, 1}) {
        const auto one = timesMs(21, [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); },
                                 [&] {
                                     QApplication::processEvents();
                                     QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1 - tab).center());
                                     QApplication::processEvents();
                                 });
        std::printf("  to %s: median %.2f ms, best %.2f ms (21 runs)\n", tab == 0 ? "Salmos 119" : "Isaías 53",
                    one[one.size() / 2], one.front());
    }
    return 0;
}
