// Whole-Bible searches with the default options (whole words, case ignored):
// the engine alone, and the real search window end to end (results listed,
// coloured and shown).

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../BenchWindow.h"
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto window = benchWindow();
    MainWindow& w = *window;
    const search::Corpus& corpus = w.state().corpus;

    const bool profileOnce = argc > 1;  // one window search, for a profiler
    const int runs = profileOnce ? 1 : 9;
    int count = 0;
    const auto engine = timesMs(31, [&] {
        search::Run run(corpus, toCp1252("Senhor"), {});
        Quiet q;
        run.scan(0, 65, q);
        count = run.resultCount();
    });
    std::printf("engine alone, \"Senhor\": median %.2f ms, best %.2f ms (%d results)\n", engine[15], engine[0], count);

    for (const char* word : {"Senhor", "coração", "Zorobabel"}) {
        if (profileOnce && word != std::string("Senhor")) break;
        FrmBrowser* b = nullptr;
        const auto ms = timesMs(runs, [&] {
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
        std::printf("search window, \"%s\": median %.1f ms, best %.1f ms (%d results)\n", word, ms[size_t(runs / 2)],
                    ms[0], count);
    }
    return 0;
}
