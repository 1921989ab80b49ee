// Switching between two chapter windows by clicking their tabs: each click
// brings the lists in step and loads the chapter again. Timed twice: the
// click alone, and the click with everything it leaves to do (layout and
// painting) until the screen is up to date.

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
    auto click = [&](int tab) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); };
    int next = 0;
    const auto ms = timesMs(40, [&] { click(next++ % 2); }, [] { QApplication::processEvents(); });
    std::printf("tab switch between Salmos 119 and Isaías 53, the click: median %.2f ms, best %.2f ms, worst %.2f ms "
                "(40 runs)\n",
                ms[ms.size() / 2], ms.front(), ms.back());
    // Each way on its own: tab 0 holds Salmos 119, tab 1 Isaías 53.
    for (int tab : {0, 1}) {
        const char* name = tab == 0 ? "Salmos 119" : "Isaías 53";
        const auto alone = timesMs(21, [&] { click(tab); }, [&] {
            QApplication::processEvents();
            click(1 - tab);
            QApplication::processEvents();
        });
        const auto whole = timesMs(21, [&] {
            click(tab);
            QApplication::processEvents();
        }, [&] {
            click(1 - tab);
            QApplication::processEvents();
        });
        std::printf("  to %s: the click, median %.2f ms, best %.2f ms; up to date on screen, median %.2f ms, best "
                    "%.2f ms (21 runs each)\n",
                    name, alone[alone.size() / 2], alone.front(), whole[whole.size() / 2], whole.front());
    }
    return 0;
}
