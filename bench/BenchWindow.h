#pragma once
// What every benchmark needs: the main window on the real data, and a median.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shell/MainWindow.h"

// The main window loaded from the built data files, shown at 1280 x 800.
inline std::unique_ptr<MainWindow> benchWindow() {
    auto w = std::make_unique<MainWindow>();
    QString error;
    if (!w->load(ORVALEN_DATA_DIR, &error)) {
        std::fprintf(stderr, "cannot load the data: %s\n", qPrintable(error));
        std::exit(1);
    }
    w->resize(1280, 800);
    w->show();
    QApplication::processEvents();
    return w;
}

// Shows a book's chapter in the active chapter window.
inline void showChapter(MainWindow& w, const char* book, int chapter) {
    w.MenuLivros()->setCurrentItem(w.MenuLivros()->findItems(QString::fromUtf8(book), Qt::MatchExactly).value(0));
    w.MenuClick();
    w.Cap()->setCurrentIndex(chapter);
}

// Shows another chapter of the book in the active window, then sets the
// chapter list back without loading: the next LoadChapter makes its page
// anew instead of finding it shown already.
inline void showAnotherPage(MainWindow& w, int chapter, int other) {
    w.Cap()->setCurrentIndex(other);
    QApplication::processEvents();
    w.state().SkipChapterLoads = 1;
    w.Cap()->setCurrentIndex(chapter);
    QApplication::processEvents();
}

// Times `f` `runs` times (running `after` untimed after each) and returns
// the sorted times in milliseconds.
template <typename F, typename G = void (*)()>
std::vector<double> timesMs(int runs, F&& f, G&& after = [] {}) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
        after();
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}
