// The maps: rendering the twelve drawings into pictures (the build step),
// opening a map window, showing each map in turn, looking closer and back,
// and the memory a map window holds.
//
//   bench_maps [RUNS]

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../BenchWindow.h"
#include "MapRender.h"
#include "extras/FrmMapas.h"
#include "extras/MapView.h"

namespace {

// Returns the resident set size in kB, taken from the "VmRSS:" line of /proc/self/status, or -1
// when the file cannot be opened or has no such line. mid(6) skips the six characters of "VmRSS:",
// and the first space-separated field is the number. For example, "VmRSS:   123456 kB" gives
// 123456.
long residentKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Expects `ms` sorted and non-empty, as timesMs returns it. The median is the element at size/2:
// index 2 of 5 runs, or the upper of the two middle values for an even count.
void report(const char* what, const std::vector<double>& ms) {
    std::printf("%s: median %.1f ms, best %.1f ms, worst %.1f ms (%zu runs)\n", what, ms[ms.size() / 2], ms.front(),
                ms.back(), ms.size());
}

// Shows the change on screen now, as a user would wait for it.
void paintNow(FrmMapas* w) {
    // repaint() paints the viewport at once rather than queueing it as update() would, so the
    // painting falls inside the timed span. processEvents then handles whatever the change left
    // queued.
    w->Mapas()->viewport()->repaint();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The number of runs comes from the first argument and defaults to 5.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;

    // The build step, each drawing on its own.
    const QDir drawings(QStringLiteral(ORVALEN_SOURCE_DIR "/data/mapas"));
    // Every render writes the same m.jpg, so its size must be read right after that render. The
    // directory is removed when `out` goes out of scope.
    QTemporaryDir out;
    double total = 0;
    for (const QString& name : drawings.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        QString error;
        QSize size;
        const auto ms = timesMs(1, [&] {
            if (!maprender::renderMap(drawings.filePath(name), out.filePath("m.jpg"), maprender::kMinLabelPixels, &error,
                                      &size))
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
        });
        // With a single run, front() is that run's time. `total` sums these times over every
        // drawing found.
        total += ms.front();
        std::printf("render %-10s %4d x %4d  %6.0f ms  %4lld KB\n", qPrintable(name), size.width(), size.height(),
                    ms.front(), QFileInfo(out.filePath("m.jpg")).size() / 1024);
    }
    std::printf("render, all twelve: %.0f ms\n", total);

    auto w = benchWindow();
    const long before = residentKb();
    FrmMapas* maps = nullptr;
    // Each run opens another map window. `maps` keeps only the last one, and the steps below use
    // it. The resident memory is read before and after, so the growth covers all `runs` windows.
    report("opening a map window with map 1 on screen", timesMs(runs, [&] {
               maps = w->openMapWindow();
               paintNow(maps);
           }));
    const long withWindows = residentKb();
    std::vector<double> steps;
    for (int r = 0; r < runs; ++r) {
        // Each round calls Form_Activate and paints, then times 11 Avançar clicks one by one.
        // `steps` ends with runs × 11 single times, for example 55 for 5 runs.
        maps->Form_Activate();
        paintNow(maps);
        for (int i = 0; i < 11; ++i) {
            const auto ms = timesMs(1, [&] {
                maps->CmdAvancar_Click();
                paintNow(maps);
            });
            steps.push_back(ms.front());
        }
    }
    // timesMs sorts only its own vector, but report reads the median by index, so the collected
    // steps must be sorted here.
    std::sort(steps.begin(), steps.end());
    report("Avançar to the next map, on screen", steps);
    MapView* view = maps->Mapas();
    // The centre is in viewport coordinates, which is where mouseClick places the click.
    const QPoint middle = view->viewport()->rect().center();
    // The untimed step after each click calls showWhole, and the one below calls zoomTo(1.0). Each
    // resets the view so the next timed click starts from the same state.
    report("a click: the real size, on screen", timesMs(runs, [&] {
               QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
               paintNow(maps);
           }, [&] { view->showWhole(); paintNow(maps); }));
    report("a click: the whole map again, on screen", timesMs(runs, [&] {
               QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
               paintNow(maps);
           }, [&] { view->zoomTo(1.0); paintNow(maps); }));
    // max(runs, 1) keeps the per-window figure from dividing by zero when runs is 0.
    std::printf("resident memory: %ld KB with the main window, %ld KB with %d map windows open (%ld KB each)\n",
                before, withWindows, runs, (withWindows - before) / std::max(runs, 1));
    return 0;
}
