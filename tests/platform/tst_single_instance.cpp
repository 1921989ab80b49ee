// One Orvalen per user, tried with real processes: the first start goes on,
// a second one asks it to come forward and ends, a lock left by a killed
// copy does not stop the next start; and the same with the program itself.

#include <csignal>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/SingleInstance.h"
#include "shell/Fixture.h"

namespace {

// The child: one start, saying which it is; the first says so each time it
// is asked to come forward, and runs until it is killed.
int child(const QString& folder, int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SingleInstance instance(folder);
    if (instance.start() == SingleInstance::Role::Other) {
        std::printf("outra\n");
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, [] {
        std::printf("pedido\n");
        std::fflush(stdout);
    });
    std::printf("primeira\n");
    std::fflush(stdout);
    return app.exec();
}

bool waitForLine(QProcess& p, const QByteArray& line, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    QByteArray seen;
    while (!deadline.hasExpired()) {
        if (p.canReadLine()) {
            seen = p.readLine().trimmed();
            if (seen == line) return true;
            continue;
        }
        if (!p.waitForReadyRead(100) && p.state() == QProcess::NotRunning) return false;
    }
    return false;
}

}  // namespace

class TstSingleInstance : public QObject {
    Q_OBJECT

    void startChild(QProcess& p, const QString& folder) {
        p.start(QCoreApplication::applicationFilePath(), {"--instance", folder});
        QVERIFY(p.waitForStarted());
    }

private slots:
    void aSecondStartBringsTheFirstForward() {
        QTemporaryDir dir;
        QProcess first;
        startChild(first, dir.path());
        QVERIFY(waitForLine(first, "primeira"));

        QProcess second;
        startChild(second, dir.path());
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("outra"));
        QVERIFY(waitForLine(first, "pedido"));
        QCOMPARE(first.state(), QProcess::Running);

        // Killed without a chance to let go of its lock: the next start is the first again.
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QProcess third;
        startChild(third, dir.path());
        QVERIFY(waitForLine(third, "primeira"));
        ::kill(pid_t(third.processId()), SIGKILL);
        QVERIFY(third.waitForFinished(10000));
    }

    // The program itself, offscreen, in a folder of its own with a small Bible.
    void theProgramRunsOnce() {
        QTemporaryDir dir, runtime, home;
        writeFixtureBiblia(dir.path());
        const QString program = dir.filePath("orvalen");
        QVERIFY(QFile::copy(ORVALEN_PROGRAM, program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        // Up once it listens.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(runtime.filePath("orvalen.sock")), 20000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(program, {});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(QString::fromUtf8(second.readAllStandardError()).contains("O Orvalen já está aberto"));
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        if (!first.waitForFinished(10000)) {
            first.kill();
            first.waitForFinished(10000);
        }
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--instance") return child(QString::fromLocal8Bit(argv[2]), argc, argv);
    QApplication app(argc, argv);
    TstSingleInstance t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_single_instance.moc"
