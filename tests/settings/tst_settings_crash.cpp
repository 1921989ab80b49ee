// A process that saves the settings again and again is killed without
// warning: Settings.ini must then be the old file or the new one, whole,
// never a mixture or a piece.

#include <csignal>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/TextFile.h"
#include "settings/SettingsFile.h"

namespace {

// The settings saved as number n: two sizes and two marker colours take
// turns, so that every save changes the file.
settings::Settings version(int n) {
    settings::Settings s;
    s.voice = n % 4;
    s.fontSize = n % 2 ? "72" : "8";
    s.markerColour = n % 2 ? 0x00FFFF : 0xFF00FF;
    s.verseNumberColour = uint32_t(n % 0x1000000);
    s.tipOff = n % 2;
    return s;
}

// The child: saves version 1, 2, 3, ... until killed.
int child(const std::string& path) {
    settings::SettingsStore store;
    for (int n = 1;; ++n) {
        if (!store.save(path, version(n)).saved) return 1;
        if (n == 20) std::printf("ready\n"), std::fflush(stdout);
    }
}

}  // namespace

class TstSettingsCrash : public QObject {
    Q_OBJECT
private slots:
    void killedWhileSaving() {
        for (int round = 0; round < 4; ++round) {
            QTemporaryDir dir;
            const QString path = dir.filePath("Settings.ini");
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {"--child", path});
            QVERIFY(p.waitForStarted());
            QVERIFY(p.waitForReadyRead(10000));
            QTest::qWait(20 + 35 * round);
            ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);

            // The file is exactly one of the versions saved, all twelve lines of it.
            const auto bytes = textfile::readAll(path.toStdString());
            QVERIFY(bytes.has_value());
            settings::Settings read;
            QCOMPARE(settings::parseSettings(*bytes, read).status, settings::ReadStatus::Complete);
            const int n = int(read.verseNumberColour);
            QVERIFY(n >= 20);
            QCOMPARE(*bytes, settings::formatSettings(version(n)));
            // Nothing else was left beside it: no temporary file, nothing kept aside.
            const QStringList left = QDir(dir.path()).entryList(QDir::Files);
            QVERIFY2(left.size() <= 2 && left.contains("Settings.ini"), qPrintable(left.join(", ")));
            for (const QString& name : left) QVERIFY2(!name.contains("danificado"), qPrintable(name));
        }
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") return child(argv[2]);
    QCoreApplication app(argc, argv);
    TstSettingsCrash t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_settings_crash.moc"
