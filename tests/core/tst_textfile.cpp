#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <random>
#include <thread>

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

    void saysWhyItCouldNotRead() {
        QTemporaryDir dir;
        std::string error;
        QVERIFY(!textfile::readAll(dir.filePath("nada.txt").toStdString(), &error));
        QVERIFY(!error.empty());
        error.clear();
        QVERIFY(!textfile::readAll(dir.path().toStdString(), &error));  // a folder
        QVERIFY(!error.empty());
    }
};

QTEST_APPLESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
