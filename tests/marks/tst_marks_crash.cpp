// A process that saves marks one after another is killed without warning:
// the file must still hold every mark that was saved, and read back whole.

#include <csignal>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/TextFile.h"
#include "marks/Marks.h"

namespace {

// The child: marks lines "\nverso N" one by one, saving after each, until killed.
int child(const std::string& path) {
    marks::MarkList list;
    for (int n = 1;; ++n) {
        list.add("\nverso " + std::to_string(n) + " que o leitor marcou com cuidado");
        std::string error;
        if (!textfile::writeFileSafely(path, marks::formatMarkFile(list.entries()), &error)) return 1;
        if (n == 20) std::printf("ready\n"), std::fflush(stdout);
    }
}

}  // namespace

class TstMarksCrash : public QObject {
    Q_OBJECT
private slots:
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
    QCoreApplication app(argc, argv);
    TstMarksCrash t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_marks_crash.moc"
