// The real speech engine: eSpeak NG's Brazilian Portuguese voice, heard
// through the silent clock (no sound device is needed), so that what is
// checked is the sound produced and the status the program relies on.
// Skips where eSpeak NG's data is not installed.

#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>

#include "platform/EspeakEngine.h"

namespace {

const QString kSentence = QStringLiteral("No princípio criou Deus os céus e a terra.");
// A text long enough that speech is still running when pause or stop arrives.
const QString kLong = QStringLiteral(
    "No princípio criou Deus os céus e a terra. E a terra era sem forma e vazia; e havia trevas sobre a face "
    "do abismo; e o Espírito de Deus se movia sobre a face das águas. E disse Deus: Haja luz; e houve luz.");

// Everything the engine hands to its output.
struct Heard {
    // Each buffer is read as signed 16-bit samples; the byte count and the loudest absolute sample
    // add up over every buffer the engine queues while this object is connected.
    explicit Heard(EspeakEngine& engine) {
        QObject::connect(&engine, &EspeakEngine::audioQueued, [this](const QByteArray& pcm) {
            bytes += pcm.size();
            const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
            // Reading pcm.size() / 2 samples leaves out a trailing odd byte.
            for (qsizetype i = 0; i < pcm.size() / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
        });
    }
    qint64 bytes = 0;
    int peak = 0;
    // Bytes / 2 gives samples, and samples / rate gives seconds: for example, 132300 bytes at
    // 22050 Hz is 66150 samples, or 3.0 s.
    double seconds(const EspeakEngine& e) const { return double(bytes) / 2 / e.sampleRate(); }
};

}  // namespace

class TestEspeakEngine : public QObject {
    Q_OBJECT
private:
    bool voiceInstalled() {
        EspeakEngine probe(EspeakEngine::Output::Silent);
        // The probe has no sound device; a mode count of 0 means the voice data was not found.
        return probe.modeCount() > 0;
    }

private slots:
    void initTestCase() {
        if (!voiceInstalled())
            QSKIP("eSpeak NG's Brazilian Portuguese voice is not installed (espeak-ng-data); "
                  "scripts/setup.sh installs it");
    }

    void offersTheTwoBrazilianModes() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        // Modes are numbered from 1: indexes 0 and 3 have no name, mode 1 is chosen at the start,
        // and status 0 means idle.
        QCOMPARE(e.modeCount(), 2);
        QCOMPARE(e.modeName(1), QStringLiteral("Adult Male #1 Brazilian Portuguese (L&H)"));
        QCOMPARE(e.modeName(2), QStringLiteral("Adult Female #1 Brazilian Portuguese (L&H)"));
        QCOMPARE(e.modeName(0), QString());
        QCOMPARE(e.modeName(3), QString());
        QCOMPARE(e.currentMode(), 1);
        e.selectMode(2);
        QCOMPARE(e.currentMode(), 2);
        e.selectMode(3);  // out of range: ignored
        QCOMPARE(e.currentMode(), 2);
        QCOMPARE(e.status(), int16_t(0));
    }

    void speaksASentenceInRealTime() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        Heard heard(e);
        QElapsedTimer clock;
        clock.start();
        e.speak(kSentence);
        // Right after speak, before the event loop has run, the text only waits in the queue.
        QCOMPARE(e.status(), int16_t(1));  // queued, nothing synthesised yet
        // QTRY_* keeps the event loop turning, which lets synthesis and the silent clock run for
        // up to 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        const double heardFor = clock.elapsed() / 1000.0;
        // Eight words of Portuguese at a reading pace: two to six seconds of sound.
        QVERIFY2(heard.seconds(e) > 2.0 && heard.seconds(e) < 6.0, qPrintable(QString::number(heard.seconds(e))));
        QVERIFY2(heard.peak > 3000, "the sound is silent");
        // The silent clock lets the sound go by in real time, not faster.
        QVERIFY2(heardFor >= heard.seconds(e) * 0.95,
                 qPrintable(QStringLiteral("%1 s of sound over in %2 s").arg(heard.seconds(e)).arg(heardFor)));
    }

    void textsAreSpokenInOrderBehindEachOther() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        Heard one(e);
        e.speak(QStringLiteral("Livro de "));
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        // The bytes for "Livro de " alone; the second Heard then counts it again followed by the
        // sentence, which must more than triple the total.
        const qint64 alone = one.bytes;

        Heard both(e);
        e.speak(QStringLiteral("Livro de "));
        e.speak(kSentence);
        QCOMPARE(e.status(), int16_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        QVERIFY(alone > 0);
        QVERIFY2(both.bytes > alone * 3, "the second text was not spoken after the first");
    }

    void stopDiscardsEverythingAtOnce() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        Heard heard(e);
        e.speak(kLong);
        e.speak(kLong);
        // Waiting for the first sound makes the stop land in the middle of speech rather than
        // before it starts.
        QTRY_VERIFY_WITH_TIMEOUT(heard.bytes > 0, 10000);
        e.stop();
        QCOMPARE(e.status(), int16_t(0));
        const qint64 atStop = heard.bytes;
        // If any buffer came after the stop, the 400 ms wait would show it as new bytes.
        QTest::qWait(400);
        QCOMPARE(heard.bytes, atStop);
        QCOMPARE(e.status(), int16_t(0));

        // The engine speaks again after a stop.
        e.speak(QStringLiteral("Amém."));
        QCOMPARE(e.status(), int16_t(1));
        QTRY_VERIFY_WITH_TIMEOUT(heard.bytes > atStop, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
    }

    void pauseHoldsTheSoundUntilStop() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        Heard heard(e);
        e.speak(kLong);
        QTRY_VERIFY_WITH_TIMEOUT(heard.bytes > 0, 10000);
        e.pause();
        QVERIFY(e.isPaused());
        const qint64 atPause = heard.bytes;
        // While paused, the status stays 1 because speech is still pending, but no new bytes
        // arrive.
        QTest::qWait(1500);
        QCOMPARE(e.status(), int16_t(1));
        QCOMPARE(heard.bytes, atPause);

        // A text spoken during a pause joins the queue and is held too, until the stop below
        // clears both the queue and the pause.
        e.speak(kSentence);  // queued behind, and held as well
        QTest::qWait(300);
        QCOMPARE(heard.bytes, atPause);
        QCOMPARE(e.status(), int16_t(1));

        e.stop();
        QCOMPARE(e.status(), int16_t(0));
        QVERIFY(!e.isPaused());
    }

    void pauseWhenIdleDoesNothing() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        Heard heard(e);
        // A pause with nothing queued leaves isPaused false, and a later speak runs normally.
        e.pause();
        QVERIFY(!e.isPaused());
        QCOMPARE(e.status(), int16_t(0));
        e.speak(QStringLiteral("Amém."));
        QTRY_VERIFY_WITH_TIMEOUT(heard.bytes > 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
    }

    void speedAndPitchMapOntoEspeak_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("espeakPitch");
        // The mapping is a static function, so no engine is needed. Speed 129 gives rate 175 and
        // speed 100 gives rate 136. Pitch 85, 130 and 190 give 29, 50 and 77.
        QTest::newRow("Roberto") << 129 << 85 << 175 << 29;
        QTest::newRow("Angela") << 129 << 130 << 175 << 50;
        QTest::newRow("Mauricio") << 100 << 65 << 136 << 20;
        QTest::newRow("Carol") << 129 << 190 << 175 << 77;
        // The extreme rows bound the outputs: rate 80 to 450 and eSpeak pitch 0 to 100.
        QTest::newRow("lowest") << 0 << 0 << 80 << 0;
        QTest::newRow("highest") << 1000 << 1000 << 450 << 100;
    }
    void speedAndPitchMapOntoEspeak() {
        QFETCH(int, speed);
        QFETCH(int, pitch);
        QTEST(EspeakEngine::espeakRate(speed), "rate");
        QTEST(EspeakEngine::espeakPitch(pitch), "espeakPitch");
    }

    void slowerSpeedGivesLongerSound() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        Heard normal(e);
        e.setSpeed(129);
        e.speak(kSentence);
        // The sentence already queued keeps rate 175, so atNormalSpeed measures speed 129.
        e.setSpeed(100);  // later speech only
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        // 175 against 136 words a minute is about 1.29 times the sound, and the 1.15 threshold
        // leaves room below that.
        const qint64 atNormalSpeed = normal.bytes;
        Heard slow(e);
        e.speak(kSentence);
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        // 100 against 129: about 136 words a minute against 175.
        QVERIFY2(slow.bytes > atNormalSpeed * 1.15,
                 qPrintable(QStringLiteral("%1 against %2 bytes").arg(slow.bytes).arg(atNormalSpeed)));
    }

    void withTheDefaultOutputTheEndIsFound() {
        // With a sound device the sentence is heard; without one the clock
        // stands in. Either way the end of speech comes.
        EspeakEngine e(EspeakEngine::Output::Automatic);
        // Automatic output may use a real device or fall back to the clock, so only the end of
        // speech and some sound are required.
        Heard heard(e);
        e.speak(QStringLiteral("Amém."));
        QCOMPARE(e.status(), int16_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        QVERIFY(heard.bytes > 0);
    }

    void onlyOneEngineSpeaksInAProcess() {
        EspeakEngine first(EspeakEngine::Output::Silent);
        EspeakEngine second(EspeakEngine::Output::Silent);
        QCOMPARE(first.modeCount(), 2);
        // While the first engine exists, the second offers no modes, and its speak leaves the
        // status at 0.
        QCOMPARE(second.modeCount(), 0);
        second.speak(kSentence);
        QCOMPARE(second.status(), int16_t(0));
    }
};

// No QApplication is needed, so the test runs without a display.
QTEST_GUILESS_MAIN(TestEspeakEngine)
#include "tst_espeak_engine.moc"
