// Loading and formatting the longest chapter, "Salmos" 119, in a chapter window.

#include "../BenchWindow.h"
#include "platform/RichTextView.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto w = benchWindow();
    showChapter(*w, "Salmos", 119);
    QApplication::processEvents();
    const int before = w->chapterLoads();
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    const auto ms = timesMs(runs, [&] { w->LoadChapter("Salmos"); }, [] { QApplication::processEvents(); });
    if (w->chapterLoads() != before + runs) {
        std::fprintf(stderr, "some loads did not happen\n");
        return 1;
    }
    std::printf("LoadChapter with formatting, Salmos 119 (%d characters): median %.2f ms, best %.2f ms, worst %.2f ms "
                "(%d runs)\n",
                w->activeChapterView()->textLength(), ms[ms.size() / 2], ms.front(), ms.back(), runs);
    return 0;
}
