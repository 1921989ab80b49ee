// The speech engine on a real sound device: a private PulseAudio server with
// a null sink stands in for the loudspeaker, and its monitor is recorded
// while the engine speaks. Skips where PulseAudio or eSpeak NG's Brazilian
// voice is not installed.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "platform/EspeakEngine.h"

namespace {

constexpr int kRate = 22050;  // the recording's samples per second, mono

// The recording of the null sink's monitor, growing as the test runs.
struct Recorder {
    QProcess process;
    QByteArray pcm;

    bool start(const QString& parec, const QProcessEnvironment& env) {
        process.setProcessEnvironment(env);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] { pcm += process.readAllStandardOutput(); });
        process.start(parec, {"--raw", "--format=s16le", QStringLiteral("--rate=%1").arg(kRate), "--channels=1",
                              "--latency-msec=20", "-d", "orvalen.monitor"});
        if (!process.waitForStarted(5000)) return false;
        // The stream runs once silence comes in.
        return QTest::qWaitFor([this] { return pcm.size() > kRate / 5; }, 10000);
    }
    qint64 samples() const { return pcm.size() / 2; }
    int sample(qint64 i) const { return reinterpret_cast<const qint16*>(pcm.constData())[i]; }
    // The loudest sample between two positions.
    int peak(qint64 from, qint64 to) const {
        int p = 0;
        for (qint64 i = std::max<qint64>(from, 0); i < std::min(to, samples()); ++i) p = std::max(p, std::abs(sample(i)));
        return p;
    }
    // First and last sample louder than `level`, from `from` on; -1 for none.
    std::pair<qint64, qint64> soundSpan(qint64 from, int level = 300) const {
        qint64 first = -1, last = -1;
        for (qint64 i = from; i < samples(); ++i) {
            if (std::abs(sample(i)) > level) {
                if (first < 0) first = i;
                last = i;
            }
        }
        return {first, last};
    }
    ~Recorder() {
        process.kill();
        process.waitForFinished(3000);
    }
};

}  // namespace

class TestEspeakSound : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess server_;
    QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
    QString parec_;

private slots:
    void initTestCase() {
        const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
        parec_ = QStandardPaths::findExecutable("parec");
        if (pulseaudio.isEmpty() || parec_.isEmpty())
            QSKIP("PulseAudio is not installed (pulseaudio, pulseaudio-utils); scripts/setup.sh installs it");
        QVERIFY(dir_.isValid());

        // A server of the test's own, reachable only through its socket.
        const QString socket = dir_.filePath("native");
        env_.insert("HOME", dir_.path());
        env_.insert("XDG_RUNTIME_DIR", dir_.path());
        env_.insert("PULSE_RUNTIME_PATH", dir_.filePath("run"));
        env_.insert("PULSE_SERVER", "unix:" + socket);
        QDir(dir_.path()).mkpath("run");
        server_.setProcessEnvironment(env_);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(pulseaudio, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                                   "--use-pid-file=no", "--log-level=error", "-L",
                                   "module-null-sink sink_name=orvalen", "-L",
                                   "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        QVERIFY2(server_.waitForStarted(5000), "PulseAudio did not start");
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 15000), "PulseAudio did not open its socket");
        // Qt Multimedia connects to the server named here at its first use.
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", dir_.filePath("run").toLocal8Bit());

        EspeakEngine probe(EspeakEngine::Output::Silent);
        if (probe.modeCount() == 0)
            QSKIP("eSpeak NG's Brazilian Portuguese voice is not installed (espeak-ng-data); "
                  "scripts/setup.sh installs it");
    }

    void cleanupTestCase() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) server_.kill();
        }
    }

    void sentenceIsHeardWholeBeforeTheEnd() {
        Recorder rec;
        QVERIFY2(rec.start(parec_, env_), "could not record the null sink");
        EspeakEngine e(EspeakEngine::Output::Automatic);
        QVERIFY2(e.usesAudioDevice(), "the engine did not take the PulseAudio sink");
        qint64 bytes = 0;
        connect(&e, &EspeakEngine::audioQueued, [&](const QByteArray& pcm) { bytes += pcm.size(); });

        const qint64 before = rec.samples();
        QElapsedTimer clock;
        clock.start();
        e.speak(QStringLiteral("No princípio criou Deus os céus e a terra."));
        QCOMPARE(e.status(), int16_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        const double endedAfter = clock.elapsed() / 1000.0;
        QTest::qWait(700);  // the recording catches up

        const double spoken = double(bytes) / 2 / e.sampleRate();
        const auto [first, last] = rec.soundSpan(before);
        QVERIFY2(first >= 0, "nothing was heard");
        const double heard = double(last - first) / kRate;
        QVERIFY2(rec.peak(first, last) > 3000, "the sound is too faint");
        qInfo("spoken %.2f s, heard %.2f s, status 0 after %.2f s", spoken, heard, endedAfter);
        // What the device played is the sentence, not a piece of it.
        QVERIFY2(heard > spoken * 0.7 && heard < spoken * 1.1,
                 qPrintable(QStringLiteral("heard %1 s of %2 s").arg(heard).arg(spoken)));
        // And the status fell to 0 only once it had been played.
        QVERIFY2(endedAfter >= heard, qPrintable(QStringLiteral("%1 s against %2 s").arg(endedAfter).arg(heard)));
    }

    void pauseAndStopSilenceTheDevice() {
        Recorder rec;
        QVERIFY2(rec.start(parec_, env_), "could not record the null sink");
        EspeakEngine e(EspeakEngine::Output::Automatic);
        QVERIFY(e.usesAudioDevice());
        const qint64 before = rec.samples();
        const QString text = QStringLiteral(
            "E a terra era sem forma e vazia; e havia trevas sobre a face do abismo; e o Espírito de Deus se movia "
            "sobre a face das águas. E disse Deus: Haja luz; e houve luz.");
        e.speak(text);
        QVERIFY(QTest::qWaitFor([&] { return rec.soundSpan(before).first >= 0; }, 10000));
        QTest::qWait(500);

        e.pause();
        QTest::qWait(400);  // what was already on its way
        const qint64 paused = rec.samples();
        QTest::qWait(1200);
        QCOMPARE(e.status(), int16_t(1));
        QVERIFY2(rec.peak(paused, rec.samples()) < 100, "sound went on during the pause");

        e.stop();
        QCOMPARE(e.status(), int16_t(0));
        QTest::qWait(300);
        const qint64 stopped = rec.samples();
        QTest::qWait(1000);
        QVERIFY2(rec.peak(stopped, rec.samples()) < 100, "sound went on after the stop");

        // The device takes the next reading.
        const qint64 again = rec.samples();
        e.speak(QStringLiteral("Amém."));
        QTRY_COMPARE_WITH_TIMEOUT(e.status(), int16_t(0), 30000);
        QTest::qWait(500);
        QVERIFY2(rec.soundSpan(again).first >= 0, "nothing was heard after the stop");
    }
};

QTEST_GUILESS_MAIN(TestEspeakSound)
#include "tst_espeak_sound.moc"
