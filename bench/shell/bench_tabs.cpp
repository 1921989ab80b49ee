// Switching between two chapter windows by clicking their tabs: each click
// brings the lists in step and loads the chapter again.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/TabStrip.h"
#include "shell/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MainWindow w;
    QString error;
    if (!w.load(ORVALEN_DATA_DIR, &error)) {
        std::fprintf(stderr, "cannot load: %s\n", qPrintable(error));
        return 1;
    }
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    auto open = [&](const char* book, int chapter) {
        w.MenuLivros()->setCurrentItem(w.MenuLivros()->findItems(book, Qt::MatchExactly).value(0));
        w.MenuClick();
        w.Cap()->setCurrentIndex(chapter);
    };
    open("Salmos", 119);
    w.newWindow();
    open("Isaías", 53);
    QApplication::processEvents();

    QTabBar* tabs = w.tabStrip()->tabBar();
    const int runs = 40;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const int tab = i % 2;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ms.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("tab switch between Salmos 119 and Isaías 53: median %.2f ms, best %.2f ms, worst %.2f ms (%d runs)\n",
                ms[runs / 2], ms[0], ms.back(), runs);
    return 0;
}
