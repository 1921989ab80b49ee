// Loading "Salmos" 119 with 1,000 stored marks: 50 of them in the chapter,
// the rest elsewhere in the Bible, as a reader's marks would be. Each load
// comes after Salmos 118, so that the page is made anew each time.

#include "../BenchWindow.h"

#include "platform/RichTextView.h"
#include "platform/Text.h"
#include "shell/MainWindow.h"

namespace {

std::vector<std::string> versesOf(MainWindow& w, const char* book, int chapter) {
    showChapter(w, book, chapter);
    std::vector<std::string> lines;
    const QString text = w.activeChapterView()->text();
    for (const QString& line : text.split(QStringLiteral("\r")))
        if (line.startsWith('\n') && line.size() > 12) lines.push_back(toCp1252(line));
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto window = benchWindow();
    MainWindow& w = *window;

    std::vector<std::string> marks;
    const auto psalm = versesOf(w, "Salmos", 119);
    for (int i = 0; i < 50; ++i) marks.push_back(psalm[static_cast<size_t>(i * 3)]);
    for (int c = 1; marks.size() < 1000 && c <= 150; ++c)
        for (const std::string& line : versesOf(w, "Salmos", c == 119 ? 118 : c))
            if (marks.size() < 1000) marks.push_back(line);

    versesOf(w, "Salmos", 119);
    auto another = [&] {
        QApplication::processEvents();
        showAnotherPage(w, 119, 118);
    };
    const auto without = timesMs(30, [&] { w.LoadChapter("Salmos"); }, another);
    w.state().listPen.assign(marks);
    const auto with = timesMs(30, [&] { w.LoadChapter("Salmos"); }, another);
    const auto paintOnly = timesMs(30, [&] { w.PaintMarks(); }, [] { QApplication::processEvents(); });
    std::printf("LoadChapter Salmos 119: median %.2f ms without marks, %.2f ms with %zu marks\n", without[15], with[15],
                marks.size());
    std::printf("PaintMarks alone on the shown chapter: median %.2f ms\n", paintOnly[15]);
    return 0;
}
