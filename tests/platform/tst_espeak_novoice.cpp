// The speech engine where eSpeak NG's data is missing: no voice mode is
// offered and nothing is spoken. A program of its own, because eSpeak NG is
// started once per process with the data folder of the first engine.

#include <QTemporaryDir>
#include <QTest>

#include "platform/EspeakEngine.h"

class TestEspeakNoVoice : public QObject {
    Q_OBJECT
private slots:
    void withoutTheDataNoModeIsOffered() {
        QTemporaryDir empty;  // a data folder without eSpeak NG's files
        QVERIFY(empty.isValid());
        EspeakEngine e(EspeakEngine::Output::Automatic, empty.path());
        QCOMPARE(e.modeCount(), 0);
        QCOMPARE(e.modeName(1), QString());
        QCOMPARE(e.currentMode(), 0);
        QCOMPARE(e.sampleRate(), 0);
        QVERIFY(!e.usesAudioDevice());
        e.selectMode(1);
        QCOMPARE(e.currentMode(), 0);
        e.speak(QStringLiteral("No princípio criou Deus os céus e a terra."));
        QCOMPARE(e.status(), int16_t(0));
        e.pause();
        QVERIFY(!e.isPaused());
        e.stop();
        QCOMPARE(e.status(), int16_t(0));
    }

    void laterEnginesKnowTheSame() {
        EspeakEngine e(EspeakEngine::Output::Silent);
        QCOMPARE(e.modeCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEspeakNoVoice)
#include "tst_espeak_novoice.moc"
