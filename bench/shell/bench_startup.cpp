// Time from process start to the first chapter on screen, and the resident
// memory then. The splash's pause is left out. The program starts itself
// again as a child for each run, so that the figure includes loading the
// executable and its libraries.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/RichTextView.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

namespace {

long residentKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Reports once the chapter view has painted itself.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::printf("shown %ld\n", residentKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

int child(int argc, char** argv) {
    QApplication app(argc, argv);
    StartupOptions options;
    options.dataDir = ORVALEN_DATA_DIR;
    options.splashWait = false;
    options.startupTip = false;
    auto w = startOrvalen(options);
    if (!w) return 1;
    FirstPaint watcher;
    w->activeChapterView()->viewport()->installEventFilter(&watcher);
    w->activeChapterView()->viewport()->update();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--child") return child(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = 7;
    std::vector<double> ms;
    long rss = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {"--child"});
        QByteArray line;
        while (!line.contains('\n') && p.waitForReadyRead(10000)) line += p.readAll();
        const double elapsed = t.nsecsElapsed() / 1e6;
        p.waitForFinished(10000);
        if (!line.startsWith("shown ")) {
            std::fprintf(stderr, "run %d: no chapter shown (%s)\n", i, line.constData());
            return 1;
        }
        ms.push_back(elapsed);
        rss = line.mid(6).trimmed().toLong();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start-up to first chapter shown: median %.1f ms, best %.1f ms (%d runs)\n", ms[runs / 2], ms[0], runs);
    std::printf("resident memory after start-up: %.1f MB\n", rss / 1024.0);
    return 0;
}
