// Reading the program's small files, and why a file could not be read, in
// the reader's language.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/TextFile.h"

class TstTextFile : public QObject {
    Q_OBJECT
private slots:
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
