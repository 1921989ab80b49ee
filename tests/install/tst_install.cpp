// Orvalen installed as a Linux desktop program: `cmake --install` into a
// temporary prefix gives the program and its data in lib/orvalen, launchers
// in bin/, a desktop entry and an AppStream file that their validators
// accept, the icons at the usual sizes; the installed program starts
// offscreen, and keeps the reader's files in ~/.config/Orvalen.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/DataFiles.h"

class TstInstall : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;

    static QString run(const QString& program, const QStringList& args, int* code,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAll());
    }
    QString at(const QString& rel) const { return QDir(prefix_.path()).filePath(rel); }

private slots:
    void initTestCase() {
        int code = 0;
        const QString out = run(ORVALEN_CMAKE, {"--install", ORVALEN_BUILD_DIR, "--prefix", prefix_.path()}, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

    void theLayout() {
        for (const QString& f : QStringList{"lib/orvalen/orvalen", "lib/orvalen/orvalen-busca", "lib/orvalen/biblia.Txt",
                                 "lib/orvalen/dic.dat", "lib/orvalen/minidic.dat", "lib/orvalen/pm.htm",
                                 "lib/orvalen/instalado.txt", "lib/orvalen/map1.jpg", "lib/orvalen/map12.jpg",
                                 "lib/orvalen/site", "share/applications/io.github.orvalen.Orvalen.desktop",
                                 "share/metainfo/io.github.orvalen.Orvalen.metainfo.xml",
                                 "share/icons/hicolor/scalable/apps/orvalen.svg", "share/doc/Orvalen/LICENSE"})
            QVERIFY2(QFileInfo::exists(at(f)), qPrintable(f));
        for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
            const QImage icon(at(QStringLiteral("share/icons/hicolor/%1x%1/apps/orvalen.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.pixelColor(size / 2, size / 2).alpha() > 0);  // something is drawn
        }
        // The launchers lead to the program's own folder.
        for (const QString& p : QStringList{"orvalen", "orvalen-busca"}) {
            const QFileInfo launcher(at("bin/" + p));
            QVERIFY(launcher.isSymLink());
            QCOMPARE(launcher.canonicalFilePath(), QFileInfo(at("lib/orvalen/" + p)).canonicalFilePath());
        }
    }

    void theValidatorsAccept() {
        int code = 0;
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-validate is not installed (scripts/setup.sh installs desktop-file-utils)");
        QString out = run("desktop-file-validate", {at("share/applications/io.github.orvalen.Orvalen.desktop")}, &code);
        QVERIFY2(code == 0 && out.trimmed().isEmpty(), qPrintable(out));
        if (QStandardPaths::findExecutable("appstreamcli").isEmpty())
            QSKIP("appstreamcli is not installed (scripts/setup.sh installs appstream)");
        out = run("appstreamcli", {"validate", "--no-net", at("share/metainfo/io.github.orvalen.Orvalen.metainfo.xml")}, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

    void theInstalledSearchFindsItsBible() {
        int code = 0;
        const QString out = run(at("bin/orvalen-busca"), {"no princípio"}, &code);
        QCOMPARE(code, 0);
        QVERIFY(out.contains("Res: 1 - Gênesis  1:1 "));
    }

    void theInstalledProgramStartsAndKeepsUserFilesInTheConfigFolder() {
        QTemporaryDir home, runtime;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        const QStringList installed = QDir(at("lib/orvalen")).entryList(QDir::Files | QDir::Hidden);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(at("bin/orvalen"), {});
        QVERIFY(program.waitForStarted());
        // It runs: it takes its place as the one Orvalen, and a second start hands over to it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(runtime.filePath("orvalen.sock")), 30000);
        QTest::qWait(2500);  // past the splash and the load
        QCOMPARE(program.state(), QProcess::Running);
        int code = 0;
        run(at("bin/orvalen"), {}, &code, env);
        QCOMPARE(code, 0);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        // Nothing of the reader's was written into the program's folder.
        QCOMPARE(QDir(at("lib/orvalen")).entryList(QDir::Files | QDir::Hidden), installed);

        // The rule that places the reader's files, for this folder.
        qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
        QCoreApplication::setApplicationName("Orvalen");
        QCOMPARE(datafiles::writablePath(at("lib/orvalen"), "cMar.ini"), home.filePath(".config/Orvalen/cMar.ini"));
    }
};

QTEST_MAIN(TstInstall)
#include "tst_install.moc"
