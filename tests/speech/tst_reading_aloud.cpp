// Reading aloud with the real engine (eSpeak NG, heard through the silent
// clock): the voice is found, a verse is spoken whole and the speech timer
// notices its end. Skips where eSpeak NG's data is not installed.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/EspeakEngine.h"
#include "speech/Reader.h"
#include "speech/VoiceSelector.h"

namespace {
struct Verse : ReadingSource {
    bool hasActiveWindow() const override { return true; }
    QString chapterText() const override { return QString(); }
    QString currentBook() const override { return QStringLiteral("Jó"); }
    QString currentChapter() const override { return QStringLiteral("1"); }
    QString pointedLine() const override { return QStringLiteral("\n1 Havia um homem na terra de Uz."); }
};
}  // namespace

class TestReadingAloud : public QObject {
    Q_OBJECT
private slots:
    void verseIsReadToItsEnd() {
        EspeakEngine engine(EspeakEngine::Output::Silent);
        if (engine.modeCount() == 0)
            QSKIP("eSpeak NG's Brazilian Portuguese voice is not installed (espeak-ng-data); "
                  "scripts/setup.sh installs it");
        VoiceSelector voices(&engine);
        QVERIFY(voices.LoadVoices());
        voices.sVoz(QStringLiteral("Mauricio"));

        Verse verse;
        QWidget window;
        Reader reader(&engine, &verse, &window);
        reader.setVoiceAvailable(voices.VoiceAvailable());
        qint64 bytes = 0;
        connect(&engine, &EspeakEngine::audioQueued, [&](const QByteArray& pcm) { bytes += pcm.size(); });
        QSignalSpy look(&reader, &Reader::OuvirMVisible);
        QSignalSpy ended(&reader, &Reader::readingEnded);

        QElapsedTimer clock;
        clock.start();
        reader.mVoice_Click();
        QCOMPARE(reader.SpeechStatusMark(), int16_t(1));
        QVERIFY(reader.TrmVeVoz()->isActive());
        QVERIFY(ended.wait(60000));
        const double heard = double(bytes) / 2 / engine.sampleRate();
        // Heading and verse at Mauricio's slow pace: several seconds, all of them heard.
        QVERIFY2(heard > 3.0 && heard < 20.0, qPrintable(QString::number(heard)));
        QVERIFY(clock.elapsed() / 1000.0 >= heard * 0.95);
        QVERIFY(!reader.TrmVeVoz()->isActive());
        QCOMPARE(look.last().at(0).toBool(), false);
        QCOMPARE(engine.status(), int16_t(0));
    }
};

QTEST_MAIN(TestReadingAloud)
#include "tst_reading_aloud.moc"
