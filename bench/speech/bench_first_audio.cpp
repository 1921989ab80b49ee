// Reading aloud the longest chapter, "Salmos" 119: the time from the listen
// command to the first sound handed to the output, and from queueing the
// whole chapter text alone to its first sound. The engine must synthesise in
// pieces, not the whole chapter before the first sound.

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/EspeakEngine.h"
#include "platform/Text.h"
#include "scripture/Scripture.h"
#include "speech/Reader.h"

namespace {

struct Chapter : ReadingSource {
    QString text;
    bool hasActiveWindow() const override { return true; }
    QString chapterText() const override { return text; }
    QString currentBook() const override { return QStringLiteral("Salmos"); }
    QString currentChapter() const override { return QStringLiteral("119"); }
    QString pointedLine() const override { return QString(); }
};

// Milliseconds from `start` to the engine's first sound.
template <typename F>
double untilFirstSound(EspeakEngine& engine, F&& start) {
    bool heard = false;
    const auto c = QObject::connect(&engine, &EspeakEngine::audioQueued, [&heard] { heard = true; });
    QElapsedTimer t;
    t.start();
    start();
    while (!heard) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double ms = t.nsecsElapsed() / 1e6;
    QObject::disconnect(c);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::string error;
    const auto bible = scripture::Scripture::load(ORVALEN_DATA_DIR "/biblia.Txt", &error);
    if (!bible) {
        std::fprintf(stderr, "cannot read biblia.Txt: %s\n", error.c_str());
        return 1;
    }
    Chapter chapter;
    chapter.text = fromCp1252(bible->chapterText("Salmos", 119).value_or(std::string()));
    EspeakEngine engine(EspeakEngine::Output::Silent);
    if (engine.modeCount() == 0) {
        std::fprintf(stderr, "eSpeak NG's Brazilian Portuguese voice is not installed\n");
        return 1;
    }
    Reader reader(&engine, &chapter, nullptr);
    reader.setVoiceAvailable(true);

    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    std::vector<double> listen, text;
    for (int i = 0; i < runs; ++i) {
        listen.push_back(untilFirstSound(engine, [&] { reader.listen(); }));
        reader.mParar_Click();
        text.push_back(untilFirstSound(engine, [&] { engine.speak(chapter.text); }));
        engine.stop();
    }
    std::sort(listen.begin(), listen.end());
    std::sort(text.begin(), text.end());
    std::printf("Salmos 119 (%lld characters), listen command to first sound: median %.2f ms, worst %.2f ms\n",
                static_cast<long long>(chapter.text.size()), listen[listen.size() / 2], listen.back());
    std::printf("the chapter text alone, queued to first sound: median %.2f ms, worst %.2f ms (%d runs)\n",
                text[text.size() / 2], text.back(), runs);
    return 0;
}
