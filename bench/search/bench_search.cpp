// Whole-Bible searches with the default options (whole words, case ignored):
// the engine alone, and the real search window end to end (results listed,
// coloured and shown).

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "search/FrmBrowser.h"
#include "search/SearchEngine.h"
#include "shell/MainWindow.h"

namespace {

struct Quiet : search::Listener {
    search::Control check(int) override { return search::Control::Go; }
    void listed(const search::Result&) override {}
    void turn() override {}
};

template <typename F, typename G = void (*)()>
double medianMs(int runs, F&& f, G&& after = [] {}) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
        after();
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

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
    const search::Corpus& corpus = w.searchCorpus();
    corpus.upper();  // made once per run of the program

    const bool profileOnce = argc > 1;  // one window search, for a profiler
    const int runs = profileOnce ? 1 : 5;
    int count = 0;
    const double engine = medianMs(9, [&] {
        search::Run run(corpus, toCp1252("Senhor"), {});
        Quiet q;
        run.scan(0, 65, q);
        count = run.resultCount();
    });
    std::printf("engine alone, \"Senhor\": median %.1f ms (%d results)\n", engine, count);

    for (const char* word : {"Senhor", "coração", "Zorobabel"}) {
        if (profileOnce && word != std::string("Senhor")) break;
        FrmBrowser* b = nullptr;
        const double ms = medianMs(runs, [&] {
            w.newSearch();
            b = qobject_cast<FrmBrowser*>(w.activeWindow());
            b->CmbPesquisar()->setText(QString::fromUtf8(word));
            b->CmdPesquisar_Click();
            b->repaint();  // the list on screen
        }, [&] {
            const int found = b->ResultCount;
            b->requestClose();  // each search in a window of its own, as a user would
            QApplication::processEvents();
            b = nullptr;
            count = found;
        });
        std::printf("search window, \"%s\": median %.1f ms (%d results)\n", word, ms, count);
    }
    return 0;
}
