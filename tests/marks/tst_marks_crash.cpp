// A process that saves marks one after another is killed without warning:
// the file must still hold every mark that was saved, and read back whole.

#include <csignal>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/SafeSave.h"
#include "core/TextFile.h"
#include "marks/Marks.h"

using safesave::Step;
Q_DECLARE_METATYPE(Step)

namespace {

std::string line(int n) { return "\nverso " + std::to_string(n) + " que o leitor marcou com cuidado"; }

// The file after `n` marks, one saved after each.
std::string fileWith(int n) {
    marks::MarkList list;
    for (int i = 1; i <= n; ++i) list.add(line(i));
    return marks::formatMarkFile(list.entries());
}

constexpr int kAcknowledged = 5;

// The child: saves kAcknowledged marks one by one, saying so after each
// save reported done; the next save is ended by a kill at the given step.
int killedChild(const std::string& path, int step) {
    std::string error;
    for (int n = 1; n <= kAcknowledged; ++n) {
        if (!safesave::writeFile(path, fileWith(n), &error)) return 1;
        std::printf("salvo %d\n", n);
        std::fflush(stdout);
    }
    safesave::testing::setHook([step](Step s) {
        if (int(s) == step) ::raise(SIGKILL);
        return 0;
    });
    safesave::writeFile(path, fileWith(kAcknowledged + 1), &error);
    return 3;  // never reached
}

// The child: marks lines "\nverso N" one by one, saving after each, until killed.
int child(const std::string& path) {
    marks::MarkList list;
    for (int n = 1;; ++n) {
        list.add("\nverso " + std::to_string(n) + " que o leitor marcou com cuidado");
        std::string error;
        if (!safesave::writeFile(path, marks::formatMarkFile(list.entries()), &error)) return 1;
        if (n == 20) std::printf("ready\n"), std::fflush(stdout);
    }
}

}  // namespace

class TstMarksCrash : public QObject {
    Q_OBJECT
private slots:
    // A kill at each step of a save: the file is the old one or the new one,
    // never anything between, and every save reported done is in it.
    void killedAtEachStep_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("marksAfter");
        QTest::newRow("before the temporary file") << Step::Open << kAcknowledged;
        QTest::newRow("before writing") << Step::Write << kAcknowledged;
        QTest::newRow("before flushing to the disk") << Step::Sync << kAcknowledged;
        QTest::newRow("before closing") << Step::Close << kAcknowledged;
        QTest::newRow("before the rename") << Step::Rename << kAcknowledged;
        QTest::newRow("after the rename") << Step::SyncFolder << kAcknowledged + 1;
    }
    void killedAtEachStep() {
        QFETCH(Step, step);
        QFETCH(int, marksAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath("cMar.ini");
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"--kill-at", QString::number(int(step)), path});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        const QStringList said = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(said.size(), kAcknowledged);

        const auto bytes = textfile::readAll(path.toStdString());
        QVERIFY(bytes.has_value());
        QCOMPARE(*bytes, fileWith(marksAfter));
        // The temporary file, if any, has the one known name, and the next start removes it.
        safesave::removeLeftover(path.toStdString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cMar.ini"});
    }

    // A failure at each step: the save says so, and the file keeps every
    // earlier save.
    void aFailureAtEachStep_data() {
        QTest::addColumn<Step>("step");
        for (Step s : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncFolder})
            QTest::newRow(QByteArray::number(int(s)).constData()) << s;
    }
    void aFailureAtEachStep() {
        QFETCH(Step, step);
        QTemporaryDir dir;
        const std::string path = dir.filePath("cMar.ini").toStdString();
        std::string error;
        for (int n = 1; n <= kAcknowledged; ++n) QVERIFY(safesave::writeFile(path, fileWith(n), &error));
        safesave::testing::setHook([step](Step s) { return s == step ? EIO : 0; });
        const bool saved = safesave::writeFile(path, fileWith(kAcknowledged + 1), &error);
        safesave::testing::setHook({});
        QVERIFY(!saved);
        const std::string now = *textfile::readAll(path);
        // Only a failure after the rename can leave the new content.
        QVERIFY(now == fileWith(kAcknowledged) || (step == Step::SyncFolder && now == fileWith(kAcknowledged + 1)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cMar.ini"});
    }

    void killedWhileMarking() {
        for (int round = 0; round < 3; ++round) {
            QTemporaryDir dir;
            const QString path = dir.filePath("cMar.ini");
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {"--child", path});
            QVERIFY(p.waitForStarted());
            QVERIFY(p.waitForReadyRead(10000));
            QTest::qWait(30 + 40 * round);
            ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);

            const auto bytes = textfile::readAll(path.toStdString());
            QVERIFY(bytes.has_value());
            QVERIFY(bytes->rfind("False\r\n", 0) == 0);
            const marks::MarkFile file = marks::parseMarkFile(*bytes);
            QVERIFY(file.entries.size() >= 20);
            for (size_t i = 0; i < file.entries.size(); ++i)
                QCOMPARE(file.entries[i], "\nverso " + std::to_string(i + 1) + " que o leitor marcou com cuidado");
            QVERIFY(bytes->size() >= 2 && bytes->compare(bytes->size() - 2, 2, "\r\n") == 0);
        }
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") return child(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--kill-at") return killedChild(argv[3], std::atoi(argv[2]));
    QCoreApplication app(argc, argv);
    TstMarksCrash t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_marks_crash.moc"
