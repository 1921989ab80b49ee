// Reading the program's small files, and why a file could not be read, in
// the reader's language.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <thread>

#include <cerrno>
#include <cstring>

#include "core/SafeSave.h"
#include "core/TextFile.h"

namespace {

// Writes the bytes with no text-mode translation. If the open or the full-length write fails,
// QVERIFY/QCOMPARE record the failure and return from this helper only, so the calling test keeps
// running.
void writeBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

}  // namespace

class TstTextFile : public QObject {
    Q_OBJECT
private slots:
    void readsEveryByte_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("a few lines") << 300;
        // 65543 bytes, seven past 65536, and the next row 3145733 bytes: both sizes sit just past
        // a power-of-two boundary rather than on it.
        QTest::newRow("past one read piece") << (1 << 16) + 7;
        QTest::newRow("a few megabytes") << 3 * 1024 * 1024 + 5;
    }
    void readsEveryByte() {
        QFETCH(int, size);
        QTemporaryDir dir;
        // Seeding with the size makes each row's bytes repeatable. The random fill puts NUL, CR,
        // LF and high bytes in the file, and readAll must hand all of them back unchanged.
        std::mt19937 rng(size);
        std::string bytes(static_cast<size_t>(size), '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        writeBytes(dir.filePath("a.bin"), bytes);
        // Preset so the last check can show that a successful read leaves the error string as it
        // was.
        std::string error = "unchanged";
        const auto read = textfile::readAll(dir.filePath("a.bin").toStdString(), &error);
        QVERIFY(read);
        QVERIFY(*read == bytes);
        QCOMPARE(error, std::string("unchanged"));
    }

    // A FIFO has no size to ask for in advance, so readAll must keep reading until the writer
    // closes its end. A blocking open of either end waits for the other, which is why the writer
    // thread is started before the read.
    void readsAPipeToItsEnd() {
        QTemporaryDir dir;
        const std::string fifo = dir.filePath("fifo").toStdString();
        QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
        const std::string bytes(200000, 'x');
        std::thread writer([&] {
            if (FILE* f = std::fopen(fifo.c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        });
        const auto read = textfile::readAll(fifo);
        // Joined before any check: a failed QVERIFY returns from the slot, and destroying a
        // still-joinable std::thread calls std::terminate.
        writer.join();
        QVERIFY(read);
        QCOMPARE(read->size(), bytes.size());
    }

    // Each row names how the path is spoiled and the Portuguese reason readAll must give for it.
    void theReasonIsInPortuguese_data() {
        QTest::addColumn<QString>("what");  // missing, folder, unreadable
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "o arquivo não existe";
        QTest::newRow("a folder in its place") << "folder" << "no lugar do arquivo há uma pasta";
        QTest::newRow("no permission") << "unreadable" << "o Orvalen não tem permissão para usar o arquivo";
    }
    void theReasonIsInPortuguese() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("biblia.Txt");
        if (what == "folder") QVERIFY(QDir().mkdir(path));
        if (what == "unreadable") {
            // With effective uid 0 the permission bits set below would not stop the read.
            if (geteuid() == 0) QSKIP("the superuser reads every file: no permission can be refused here");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            // WriteOwner alone leaves mode 0200, so the owner may write the file but not read it.
            QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        }
        std::string error;
        // On failure readAll returns an empty optional and puts the reason in error.
        QVERIFY(!textfile::readAll(path.toStdString(), &error));
        QCOMPARE(QString::fromStdString(error), reason);
    }

    // Every errno from 1 to 133 must map to non-empty words that differ from strerror's text for
    // that number. ENOSPC is then checked word for word.
    void everyErrorNumberHasWords() {
        for (int err = 1; err < 134; ++err) {
            const QString text = QString::fromStdString(textfile::errorText(err));
            QVERIFY(!text.isEmpty());
            // Never the system's own (English) words.
            QVERIFY2(text != QString::fromLocal8Bit(std::strerror(err)), qPrintable(text));
        }
        QCOMPARE(QString::fromStdString(textfile::errorText(ENOSPC)), QString("não há espaço livre no disco"));
    }

    // The chmod to 0640 between the two writes checks that a rewrite keeps the old file's
    // permission bits. The listing afterwards checks that no other file is left beside the target.
    void writingSafely() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("cMar.ini").toStdString();
        std::string error;
        QVERIFY(safesave::writeFile(path, "False\r\nA\r\n", &error));
        QCOMPARE(*textfile::readAll(path), std::string("False\r\nA\r\n"));
        chmod(path.c_str(), 0640);
        QVERIFY(safesave::writeFile(path, "False\r\nB\r\n", &error));
        QCOMPARE(*textfile::readAll(path), std::string("False\r\nB\r\n"));
        struct stat st {};
        QCOMPARE(::stat(path.c_str(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        // Nothing is left behind beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cMar.ini"});

        // A failure leaves the old file whole and says why.
        QVERIFY(QDir(dir.path()).mkdir("pasta.ini"));
        // Cleared so that a non-empty error afterwards can only come from the failing call.
        error.clear();
        QVERIFY(!safesave::writeFile(dir.filePath("pasta.ini").toStdString(), "False\r\n", &error));
        QVERIFY(!error.empty());
        QVERIFY(!safesave::writeFile(dir.filePath("nao/existe/cMar.ini").toStdString(), "False\r\n", &error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cMar.ini"});
    }

    // The old file is made write-only (0200). After the rewrite it must be 0600, which is the old
    // bits with owner read added, and readable again.
    void anUnreadableOldFileGivesOneItsOwnerCanRead() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("Settings.ini").toStdString();
        std::string error;
        QVERIFY(safesave::writeFile(path, "antigo", &error));
        chmod(path.c_str(), 0200);
        QVERIFY(safesave::writeFile(path, "novo", &error));
        struct stat st {};
        QCOMPARE(::stat(path.c_str(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(*textfile::readAll(path), std::string("novo"));
    }

    // An input gives a value if it is true or false in any case, with whitespace around it, or a
    // plain number: zero is false and any other number true. So "-1" and "0.5" give true and "0.0"
    // gives false. Anything else gives no value, including "nan", a lone sign, "1.2.3" or a number
    // followed by a word.
    void booleanText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");  // 1 true, 0 false, -1 nothing
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("false in capitals") << "FALSE" << 0;
        QTest::newRow("mixed case, spaces around") << "  tRuE\t" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("minus one") << "-1" << 1;
        QTest::newRow("a fraction") << "0.5" << 1;
        QTest::newRow("zero point zero") << "0.0" << 0;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("a word") << "Verdadeiro" << -1;
        QTest::newRow("a number and a word") << "1 vez" << -1;
        QTest::newRow("not a number") << "nan" << -1;
        QTest::newRow("a sign alone") << "-" << -1;
        QTest::newRow("two points") << "1.2.3" << -1;
    }
    void booleanText() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const auto b = textfile::readBoolean(text.toStdString());
        // The optional result is folded to 1, 0 or -1 so it can be compared with the row's value.
        QCOMPARE(b.has_value() ? int(*b) : -1, value);
    }
};

QTEST_MAIN(TstTextFile)
#include "tst_textfile.moc"
