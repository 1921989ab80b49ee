// Loading and formatting the longest chapter, "Salmos" 119, in a chapter
// window: over another page (made, laid out and drawn), and over itself
// (as when its tab is brought forward: known to be made already, only drawn).

#include "../BenchWindow.h"
#include "platform/RichTextView.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto w = benchWindow();
    showChapter(*w, "Salmos", 119);
    QApplication::processEvents();
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    const int before = w->chapterLoads();
    // Salmos 118 is shown before each run, and the list set back to 119
    // without loading it.
    const auto fresh = timesMs(runs, [&] { w->LoadChapter("Salmos"); }, [&] {
        QApplication::processEvents();
        showAnotherPage(*w, 119, 118);
    });
    w->LoadChapter("Salmos");
    QApplication::processEvents();
    const auto again = timesMs(runs, [&] { w->LoadChapter("Salmos"); }, [] { QApplication::processEvents(); });
    if (w->chapterLoads() != before + 3 * runs + 1) {
        std::fprintf(stderr, "some loads did not happen\n");
        return 1;
    }
    const int length = w->activeChapterView()->textLength();
    std::printf("LoadChapter, Salmos 119 (%d characters) over Salmos 118: median %.2f ms, best %.2f ms, worst %.2f ms "
                "(%d runs)\n",
                length, fresh[fresh.size() / 2], fresh.front(), fresh.back(), runs);
    std::printf("LoadChapter, Salmos 119 over itself: median %.2f ms, best %.2f ms, worst %.2f ms (%d runs)\n",
                again[again.size() / 2], again.front(), again.back(), runs);
    return 0;
}
