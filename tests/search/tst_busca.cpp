// orvalen-busca on the command line: bad arguments and bad files get a
// clear answer and the exit status the usage text promises.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/Fixture.h"

// Each data row runs the command-line program once as a child process and checks its exit status
// and one piece of its output; dir_ holds the fixture Bible and the bad files the rows name.
class TstBusca : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    struct Run {
        // Stays -1 when the program timed out or did not exit normally, and no row expects -1, so
        // such a run fails the status comparison.
        int code = -1;
        QString out, err;
    };
    Run busca(const QStringList& args) {
        QProcess p;
        p.start(ORVALEN_BUSCA, args);
        Run r;
        // On timeout the process is killed and waited for again, so it has ended before p goes out
        // of scope; err carries a note that shows up in the failure output.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            r.err = "(não terminou)";
            return r;
        }
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    // WriteOnly truncates an existing file, so after each call the file holds exactly bytes; the
    // full path is returned.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(dir_.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void initTestCase() { writeFixtureBiblia(dir_.path(), {}, true); }

    void answers_data() {
        QTest::addColumn<QStringList>("args");  // "@" stands for the fixture's biblia.Txt
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");  // on stderr (or stdout for a search)
        QTest::newRow("a search") << QStringList{"-b", "@", "amor"} << 0 << "Versículos Encontrados: ";
        // Status 2 marks a misused command line, 1 a file that cannot be searched, and 0 a search
        // or the usage text, as the rows keep throughout.
        QTest::newRow("-b without its value") << QStringList{"amor", "-b"} << 2 << "falta o nome do arquivo depois de -b";
        QTest::newRow("--biblia without its value") << QStringList{"amor", "--biblia"} << 2
                                                    << "falta o nome do arquivo depois de --biblia";
        // "é" is one character though two bytes in UTF-8, so it falls short of the two-character
        // minimum, while "éé" reaches it and simply finds nothing.
        QTest::newRow("one accented letter is one character") << QStringList{"-b", "@", "é"} << 2
                                                              << "no minimo 2 caracters";
        QTest::newRow("two accented letters are enough") << QStringList{"-b", "@", "éé"} << 0 << "Versículos Encontrados: 0";
        QTest::newRow("outside Windows-1252") << QStringList{"-b", "@", "→→"} << 2 << "fora do Windows-1252";
        QTest::newRow("a device") << QStringList{"-b", "/dev/zero", "amor"} << 1 << "não é um arquivo comum";
        QTest::newRow("a folder") << QStringList{"-b", "/tmp", "amor"} << 1 << "no lugar do arquivo há uma pasta";
        QTest::newRow("missing") << QStringList{"-b", "/nao/existe", "amor"} << 1 << "o arquivo não existe";
        QTest::newRow("empty") << QStringList{"-b", "vazio.Txt", "amor"} << 1 << "está vazio";
        QTest::newRow("not a Bible") << QStringList{"-b", "texto.Txt", "amor"} << 1 << "não é uma Bíblia";
        QTest::newRow("too large") << QStringList{"-b", "enorme.Txt", "amor"} << 1 << "grande demais";
        // After "--", "-amor" is taken as the search text, not as an option.
        QTest::newRow("a text after --") << QStringList{"-b", "@", "--", "-amor"} << 0 << "Versículos Encontrados: 0";
        QTest::newRow("two texts after --") << QStringList{"-b", "@", "--", "a", "b"} << 2 << "só um texto por vez";
        QTest::newRow("the usage mentions --") << QStringList{"--ajuda"} << 0 << "\n  --  ";
    }
    void answers() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, said);
        // Rewritten for every row, as all rows share dir_.
        file("vazio.Txt", {});
        file("texto.Txt", QByteArray("Um texto qualquer, com amor e sem livro nenhum.\r\n").repeated(100));
        {
            QFile big(dir_.filePath("enorme.Txt"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(65 * 1024 * 1024));  // sparse: takes no room
        }
        // "@" becomes the fixture's path and bare ".Txt" names become files in dir_; absolute
        // paths such as /dev/zero are passed as given.
        for (QString& a : args) {
            if (a == "@") a = dir_.filePath("biblia.Txt");
            else if (a.endsWith(".Txt")) a = dir_.filePath(a);
        }
        const Run r = busca(args);
        QCOMPARE(r.code, code);
        const QString all = r.out + r.err;
        // For the usage row only "\n  --" is sought, so the spacing after the option does not
        // matter; on failure the first 400 characters of the output are shown.
        QVERIFY2(all.contains(said.startsWith("\n  --") ? QString("\n  --") : said), qPrintable(all.left(400)));
        // A search that succeeds must write nothing to stderr; the usage row is not held to this.
        if (code == 0 && said.startsWith("Vers")) QVERIFY(r.err.isEmpty());
    }

    // The damaged Bible gets its own directory so the shared fixture stays whole: the program
    // still searches, exits 0 and prints its count, and warns on stderr about the one book it
    // skips.
    void aDamagedBibleIsSearchedAndSaysSo() {
        QTemporaryDir damaged;
        writeFixtureBiblia(damaged.path(), {">Rute [1]"}, true);
        const Run r = busca({"-b", damaged.filePath("biblia.Txt"), "amor"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.contains("1 dos 66 livros não podem ser pesquisados"));
        QVERIFY(r.out.contains("Versículos Encontrados: "));
    }
};

QTEST_APPLESS_MAIN(TstBusca)
#include "tst_busca.moc"
