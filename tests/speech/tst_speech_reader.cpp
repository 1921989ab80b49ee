// Reading a chapter or a verse aloud: what the engine is told, in what order,
// the speaking look and the speech timer that notices the end.

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "RecordingEngine.h"
#include "shell/Fixture.h"
#include "speech/Reader.h"

namespace {

// Each answer comes from a field the test sets directly; window decides whether an active window
// is reported.
struct Source : ReadingSource {
    bool window = true;
    QString text, book, chapter, line;
    bool hasActiveWindow() const override { return window; }
    QString chapterText() const override { return text; }
    QString currentBook() const override { return book; }
    QString currentChapter() const override { return chapter; }
    QString pointedLine() const override { return line; }
};


// The last visibility asked for the speaking look, or "none".
QString lastLook(const QSignalSpy& spy) {
    // An empty spy reports "none", so a test can tell a look never asked for from one hidden.
    if (spy.isEmpty()) return QStringLiteral("none");
    return spy.last().at(0).toBool() ? QStringLiteral("shown") : QStringLiteral("hidden");
}

}  // namespace

// Engine, source and parent widget live for the whole run. The reader is rebuilt before each test.
class TestSpeechReader : public QObject {
    Q_OBJECT

    RecordingEngine engine;
    Source source;
    QWidget window;
    std::unique_ptr<Reader> reader;

private slots:
    // Engine and source are reset by assignment so logs and statusNow from the previous test do
    // not carry over. The reader is then recreated against them, with the voice marked available
    // so clicks reach the engine.
    void init() {
        engine = RecordingEngine();
        source = Source();
        source.book = "II Reis";
        source.chapter = "3";
        source.text = QStringLiteral("  \r\nII Reis  3  \r\n1 Jorão, filho de Acabe.\r\n2 E fez o que era mau.");
        source.line = QStringLiteral("\n2 E fez o que era mau aos olhos do Senhor.");
        reader = std::make_unique<Reader>(&engine, &source, &window);
        reader->setVoiceAvailable(true);
    }

    // The speech timer must be a child of the reader named TrmVeVoz, tick every second, and stay
    // idle until a reading starts.
    void timerIsTheSpeechTimer() {
        QCOMPARE(reader->TrmVeVoz()->objectName(), QStringLiteral("TrmVeVoz"));
        QCOMPARE(reader->TrmVeVoz()->interval(), 1000);
        QVERIFY(!reader->TrmVeVoz()->isActive());
        QCOMPARE(reader->findChild<QTimer*>("TrmVeVoz"), reader->TrmVeVoz());
    }

    // Stop comes first so earlier speech is cut. The recorded mark equals the engine status after
    // speaking, which is 1 here. The timer later compares against this mark.
    void chapterIsReadAfterAStop() {
        QSignalSpy look(reader.get(), &Reader::OuvirMVisible);
        reader->mCapitulo_Click();
        QCOMPARE(engine.log.first(), QStringLiteral("stop"));
        QCOMPARE(engine.spoken(),
                 (QStringList{"Livro de ", "Segundo Reis", ";", QStringLiteral("Capítulo"), "3", " ;",
                              QStringLiteral("  \r\n      \r\n  Jorão, filho de Acabe.\r\n  E fez o que era mau.")}));
        QCOMPARE(lastLook(look), QStringLiteral("shown"));
        QVERIFY(reader->TrmVeVoz()->isActive());
        QCOMPARE(reader->SpeechStatusMark(), int16_t(1));
    }

    void introductionIsReadAsShown() {
        source.chapter = "0";
        source.text = QStringLiteral("  \r\nII Reis  Comentários  \r\nOs 25 capítulos de II Reis.");
        reader->mCapitulo_Click();
        QCOMPARE(engine.spoken(), (QStringList{" ;", source.text}));
    }

    // With no chapter text the heading is still spoken and an empty body follows, so the timer
    // runs as for any reading.
    void withoutAChapterViewOnlyTheHeadingIsSpoken() {
        source.text.clear();
        reader->mCapitulo_Click();
        QCOMPARE(engine.spoken(), (QStringList{"Livro de ", "Segundo Reis", ";", QStringLiteral("Capítulo"), "3",
                                               " ;", ""}));
        QVERIFY(reader->TrmVeVoz()->isActive());
    }

    // Offset 3 of "\n105 Lâmpada" lands on the last digit, so the verse text begins "5 Lâmpada".
    void verseIsReadWithItsNumber() {
        source.book = "Salmos";
        source.chapter = "119";
        source.line = QStringLiteral("\n105 Lâmpada para os meus pés é a tua palavra, e luz para o meu caminho.");
        QSignalSpy look(reader.get(), &Reader::OuvirMVisible);
        reader->mVoice_Click();
        QCOMPARE(engine.log.first(), QStringLiteral("stop"));
        QCOMPARE(engine.spoken(),
                 (QStringList{"Livro de ", "Salmos", ";", QStringLiteral("Capítulo"), "119", ";",
                              QStringLiteral("Versículo"), "\n105", " ;",
                              QStringLiteral(" ;5 Lâmpada para os meus pés é a tua palavra, e luz para o meu caminho.")}));
        QCOMPARE(lastLook(look), QStringLiteral("shown"));
        QVERIFY(reader->TrmVeVoz()->isActive());
        QCOMPARE(reader->SpeechStatusMark(), int16_t(1));
    }

    // A verse after a chapter opens with a stop, cutting the chapter short.
    void aNewReadingDiscardsTheOldOne() {
        reader->mCapitulo_Click();
        engine.log.clear();
        reader->mVoice_Click();
        QCOMPARE(engine.log.first(), QStringLiteral("stop"));
        QCOMPARE(engine.spoken().last(), QStringLiteral(" ;E fez o que era mau aos olhos do Senhor."));
    }

    // Without the voice both commands ask for the component. The chapter command hides the look;
    // the verse command leaves it alone. Neither touches the engine or the timer.
    void withoutTheVoiceThePromptIsAskedFor() {
        reader->setVoiceAvailable(false);
        QSignalSpy look(reader.get(), &Reader::OuvirMVisible);
        QSignalSpy prompt(reader.get(), &Reader::componentPromptRequested);
        reader->mCapitulo_Click();
        QCOMPARE(prompt.count(), 1);
        QCOMPARE(lastLook(look), QStringLiteral("hidden"));
        look.clear();
        reader->mVoice_Click();
        QCOMPARE(prompt.count(), 2);
        QCOMPARE(lastLook(look), QStringLiteral("none"));  // the verse leaves the look alone
        QVERIFY(engine.log.isEmpty());
        QVERIFY(!reader->TrmVeVoz()->isActive());
    }

    // A tick while status equals the mark changes nothing. Once the status drops to 0 (one below
    // mark 1), the tick stops the timer, hides the look, stops the engine once and reports the
    // end.
    void timerEndsTheReadingWhenTheEngineIsDone() {
        reader->mCapitulo_Click();
        QSignalSpy look(reader.get(), &Reader::OuvirMVisible);
        QSignalSpy ended(reader.get(), &Reader::readingEnded);

        reader->TrmVeVoz_Timer();  // still speaking
        QVERIFY(reader->TrmVeVoz()->isActive());
        QCOMPARE(ended.count(), 0);
        QCOMPARE(look.count(), 0);

        engine.statusNow = 0;
        engine.log.clear();
        reader->TrmVeVoz_Timer();
        QVERIFY(!reader->TrmVeVoz()->isActive());
        QCOMPARE(lastLook(look), QStringLiteral("hidden"));
        QCOMPARE(engine.log, QStringList{"stop"});
        QCOMPARE(ended.count(), 1);
    }

    // The timer fires on its own 1000 ms interval. The 3 s wait leaves room for at least one tick.
    void theTimerTicksOnItsOwn() {
        reader->mCapitulo_Click();
        QSignalSpy ended(reader.get(), &Reader::readingEnded);
        engine.statusNow = 0;
        QVERIFY(ended.wait(3000));
        QVERIFY(!reader->TrmVeVoz()->isActive());
    }

    // Clicking the look stops the engine and hides the look but leaves the timer. The next tick
    // sees status 0 and ends the reading.
    void clickOnTheLookStopsAtOnceAndTheTimerFinishes() {
        reader->mCapitulo_Click();
        QSignalSpy look(reader.get(), &Reader::OuvirMVisible);
        QSignalSpy ended(reader.get(), &Reader::readingEnded);
        engine.log.clear();
        reader->OuvirM_Click();
        QCOMPARE(engine.log, QStringList{"stop"});
        QCOMPARE(lastLook(look), QStringLiteral("hidden"));
        QVERIFY(reader->TrmVeVoz()->isActive());
        reader->TrmVeVoz_Timer();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!reader->TrmVeVoz()->isActive());
    }

    // mParar stops the timer directly, so no tick follows and readingEnded is never emitted.
    void stopFromAnyCaller() {
        reader->mVoice_Click();
        QSignalSpy look(reader.get(), &Reader::OuvirMVisible);
        QSignalSpy ended(reader.get(), &Reader::readingEnded);
        engine.log.clear();
        reader->mParar_Click();
        QVERIFY(!reader->TrmVeVoz()->isActive());
        QCOMPARE(lastLook(look), QStringLiteral("hidden"));
        QCOMPARE(engine.log, QStringList{"stop"});
        QCOMPARE(ended.count(), 0);  // only the timer's stop puts the toolbar back
    }

    // The recording engine's pause keeps statusNow at 1, so the tick still sees a busy engine.
    void pauseLeavesTimerAndLookAlone() {
        reader->mCapitulo_Click();
        QSignalSpy look(reader.get(), &Reader::OuvirMVisible);
        engine.log.clear();
        reader->pause();
        QCOMPARE(engine.log, QStringList{"pause"});
        QVERIFY(reader->TrmVeVoz()->isActive());
        reader->TrmVeVoz_Timer();  // a paused engine is still busy
        QVERIFY(reader->TrmVeVoz()->isActive());
        QCOMPARE(look.count(), 0);
    }

    // Title, text and icon of the modal box are joined into one string so a single compare checks
    // all three.
    void listenWithoutAWindowWarns() {
        source.window = false;
        QString shown;
        closeNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            shown = box->windowTitle() + "|" + box->text() + "|" + QString::number(int(box->icon()));
        });
        reader->listen();
        QCOMPARE(shown, QStringLiteral("Orvalen|Não ha nenhum Texto para ser lido!|%1").arg(int(QMessageBox::Warning)));
        QVERIFY(engine.log.isEmpty());
        QVERIFY(!reader->TrmVeVoz()->isActive());
    }

    void listenReadsTheChapter() {
        reader->listen();
        QCOMPARE(engine.spoken().first(), QStringLiteral("Livro de "));
        QVERIFY(reader->TrmVeVoz()->isActive());
    }
};

QTEST_MAIN(TestSpeechReader)
#include "tst_speech_reader.moc"
