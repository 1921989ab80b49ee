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

#include "core/TextFile.h"

namespace {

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
        QTest::newRow("past one read piece") << (1 << 16) + 7;
        QTest::newRow("a few megabytes") << 3 * 1024 * 1024 + 5;
    }
    void readsEveryByte() {
        QFETCH(int, size);
        QTemporaryDir dir;
        std::mt19937 rng(size);
        std::string bytes(static_cast<size_t>(size), '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        writeBytes(dir.filePath("a.bin"), bytes);
        std::string error = "unchanged";
        const auto read = textfile::readAll(dir.filePath("a.bin").toStdString(), &error);
        QVERIFY(read);
        QVERIFY(*read == bytes);
        QCOMPARE(error, std::string("unchanged"));
    }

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
        writer.join();
        QVERIFY(read);
        QCOMPARE(read->size(), bytes.size());
    }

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
            if (geteuid() == 0) QSKIP("the superuser reads every file: no permission can be refused here");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        }
        std::string error;
        QVERIFY(!textfile::readAll(path.toStdString(), &error));
        QCOMPARE(QString::fromStdString(error), reason);
    }

    void everyErrorNumberHasWords() {
        for (int err = 1; err < 134; ++err) {
            const QString text = QString::fromStdString(textfile::errorText(err));
            QVERIFY(!text.isEmpty());
            // Never the system's own (English) words.
            QVERIFY2(text != QString::fromLocal8Bit(std::strerror(err)), qPrintable(text));
        }
        QCOMPARE(QString::fromStdString(textfile::errorText(ENOSPC)), QString("não há espaço livre no disco"));
    }
};

QTEST_MAIN(TstTextFile)
#include "tst_textfile.moc"
