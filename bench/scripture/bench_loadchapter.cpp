// Loading and formatting the longest chapter, "Salmos" 119, in a chapter window.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMdiSubWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/RichTextView.h"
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

    w.MenuLivros()->setCurrentItem(w.MenuLivros()->findItems("Salmos", Qt::MatchExactly).value(0));
    w.MenuClick();
    w.Cap()->setCurrentIndex(119);
    QApplication::processEvents();
    if (w.activeWindow()->windowTitle() != "Salmos  119") {
        std::fprintf(stderr, "Salmos 119 is not on screen\n");
        return 1;
    }
    const int before = w.chapterLoads();

    const int runs = argc > 1 ? atoi(argv[1]) : 50;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        w.LoadChapter("Salmos");
        ms.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    if (w.chapterLoads() != before + runs) {
        std::fprintf(stderr, "some loads did not happen\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("LoadChapter with formatting, Salmos 119 (%d characters): median %.2f ms, best %.2f ms, worst %.2f ms (%d runs)\n",
                w.activeChapterView()->textLength(), ms[runs / 2], ms[0], ms.back(), runs);
    return 0;
}
