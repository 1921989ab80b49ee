// The first search after start-up, end to end in the search window (a new
// window, the text typed, the search, the list on screen), against the same
// search made again right after. Each run is a fresh process that starts the
// program, lets it settle for a moment as a user would before searching,
// then searches; so whatever the program does once, at start-up or when it
// is first idle, is paid where a user would pay it.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../BenchWindow.h"
#include "search/FrmBrowser.h"
#include "shell/MainWindow.h"

namespace {

const char* const kWord = "Zorobabel";

double searchMs(MainWindow& w) {
    QElapsedTimer t;
    t.start();
    w.newSearch();
    auto* b = qobject_cast<FrmBrowser*>(w.activeWindow());
    b->CmbPesquisar()->setText(QString::fromUtf8(kWord));
    b->CmdPesquisar_Click();
    b->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    b->requestClose();
    QApplication::processEvents();
    return ms;
}

int child(int argc, char** argv) {
    QApplication app(argc, argv);
    auto w = benchWindow();
    // A quarter of a second with the event loop running: the program is idle.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 250) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    const double first = searchMs(*w);
    const double again = searchMs(*w);
    std::printf("times %.3f %.3f\n", first, again);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--child") return child(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = 9;
    std::vector<double> first, again;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {"--child"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed\n", i);
            return 1;
        }
        const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
        if (words.size() != 3 || words[0] != "times") {
            std::fprintf(stderr, "run %d: unexpected output\n", i);
            return 1;
        }
        first.push_back(words[1].toDouble());
        again.push_back(words[2].toDouble());
    }
    std::sort(first.begin(), first.end());
    std::sort(again.begin(), again.end());
    std::printf("first search after start-up, \"%s\", search window end to end: median %.1f ms, best %.1f ms\n", kWord,
                first[runs / 2], first[0]);
    std::printf("the same search again:                                          median %.1f ms, best %.1f ms (%d runs)\n",
                again[runs / 2], again[0], runs);
    return 0;
}
