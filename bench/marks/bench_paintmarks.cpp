// Loading "Salmos" 119 with 1,000 stored marks: 50 of them in the chapter,
// the rest elsewhere in the Bible, as a reader's marks would be.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/RichTextView.h"
#include "platform/Text.h"
#include "shell/MainWindow.h"

namespace {

std::vector<std::string> versesOf(MainWindow& w, const char* book, int chapter) {
    w.MenuLivros()->setCurrentItem(w.MenuLivros()->findItems(book, Qt::MatchExactly).value(0));
    w.MenuClick();
    w.Cap()->setCurrentIndex(chapter);
    std::vector<std::string> lines;
    const QString text = w.activeChapterView()->text();
    for (const QString& line : text.split(QStringLiteral("\r")))
        if (line.startsWith('\n') && line.size() > 12) lines.push_back(toCp1252(line));
    return lines;
}

template <typename F>
std::vector<double> time(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MainWindow w;
    QString error;
    if (!w.load(ORVALEN_DATA_DIR, &error)) return 1;
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();

    std::vector<std::string> marks;
    const auto psalm = versesOf(w, "Salmos", 119);
    for (int i = 0; i < 50; ++i) marks.push_back(psalm[static_cast<size_t>(i * 3)]);
    for (int c = 1; marks.size() < 1000 && c <= 150; ++c)
        for (const std::string& line : versesOf(w, "Salmos", c == 119 ? 118 : c))
            if (marks.size() < 1000) marks.push_back(line);

    versesOf(w, "Salmos", 119);
    const auto without = time(30, [&] { w.LoadChapter("Salmos"); });
    w.listPen.assign(marks);
    const auto with = time(30, [&] { w.LoadChapter("Salmos"); });
    const auto paintOnly = time(30, [&] { w.PaintMarks(); });
    std::printf("LoadChapter Salmos 119: median %.2f ms without marks, %.2f ms with %zu marks\n", without[15], with[15],
                marks.size());
    std::printf("PaintMarks alone on the shown chapter: median %.2f ms\n", paintOnly[15]);
    return 0;
}
