// Saving the user's files: the steps in their order, a failure at each step,
// links followed, one known temporary name, copies kept aside, and a file
// that could not be read never written over.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/SafeSave.h"
#include "core/TextFile.h"

using safesave::Step;

Q_DECLARE_METATYPE(Step)

namespace {

int openDescriptors() { return int(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System).size()); }

std::string contentOf(const QString& path) { return textfile::readAll(path.toStdString()).value_or("(nenhum)"); }

void put(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

struct HookGuard {
    ~HookGuard() { safesave::testing::setHook({}); }
};

}  // namespace

class TstSafeSave : public QObject {
    Q_OBJECT
private slots:
    void theStepsComeInThisOrder() {
        QTemporaryDir dir;
        HookGuard g;
        std::vector<Step> steps;
        safesave::testing::setHook([&](Step s) {
            steps.push_back(s);
            return 0;
        });
        std::string error;
        QVERIFY(safesave::writeFile(dir.filePath("cMar.ini").toStdString(), "False\r\n", &error));
        // The data is on the disk before the rename, and the rename before the save is done.
        const std::vector<Step> expected = {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename,
                                            Step::SyncFolder};
        QVERIFY(steps == expected);
        QCOMPARE(contentOf(dir.filePath("cMar.ini")), std::string("False\r\n"));
    }

    void aFailureAtEachStep_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("err");
        QTest::addColumn<bool>("newContent");  // what the file holds after the failure
        QTest::newRow("open") << Step::Open << EACCES << false;
        QTest::newRow("write") << Step::Write << ENOSPC << false;
        QTest::newRow("sync") << Step::Sync << EIO << false;
        QTest::newRow("close") << Step::Close << EIO << false;
        QTest::newRow("rename") << Step::Rename << EXDEV << false;
        QTest::newRow("sync of the folder") << Step::SyncFolder << EIO << true;
    }
    void aFailureAtEachStep() {
        QFETCH(Step, step);
        QFETCH(int, err);
        QFETCH(bool, newContent);
        QTemporaryDir dir;
        const QString path = dir.filePath("cMar.ini");
        put(path, "False\r\n\nvelho\r\n");
        HookGuard g;
        safesave::testing::setHook([&](Step s) { return s == step ? err : 0; });
        const int before = openDescriptors();
        std::string error;
        QVERIFY(!safesave::writeFile(path.toStdString(), "False\r\n\nnovo\r\n", &error));
        // Said in Portuguese, no descriptor left open, no temporary file left behind.
        QCOMPARE(QString::fromStdString(error), QString::fromStdString(textfile::errorText(err)));
        QCOMPARE(openDescriptors(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cMar.ini"});
        QCOMPARE(contentOf(path), std::string(newContent ? "False\r\n\nnovo\r\n" : "False\r\n\nvelho\r\n"));
        // The next save goes through.
        safesave::testing::setHook({});
        QVERIFY(safesave::writeFile(path.toStdString(), "False\r\n", &error));
        QCOMPARE(contentOf(path), std::string("False\r\n"));
    }

    void aLinkIsFollowed() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sync"));
        const QString target = dir.filePath("sync/marcas.ini"), link = dir.filePath("cMar.ini");
        put(target, "False\r\n");
        QVERIFY(QFile::link("sync/marcas.ini", link));  // a relative link
        std::string error;
        QVERIFY(safesave::writeFile(link.toStdString(), "False\r\n\nnovo\r\n", &error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contentOf(target), std::string("False\r\n\nnovo\r\n"));
        QCOMPARE(safesave::temporaryName(link.toStdString()), target.toStdString() + ".tmp");
        QCOMPARE(QDir(dir.filePath("sync")).entryList(QDir::Files), QStringList{"marcas.ini"});

        // A link to a file not there yet: the file is made where it points.
        QVERIFY(QFile::remove(target));
        QVERIFY(safesave::writeFile(link.toStdString(), "False\r\n", &error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contentOf(target), std::string("False\r\n"));
        // A chain of links, and one absolute.
        const QString second = dir.filePath("atalho.ini");
        QVERIFY(QFile::link(link, second));
        QCOMPARE(safesave::followLinks(second.toStdString()), target.toStdString());
    }

    void oneKnownTemporaryName() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cMar.ini");
        put(path, "False\r\n");
        // A save cut short leaves its temporary file; the next start removes it.
        put(path + ".tmp", "False\r\n\nmeio salvo");
        QVERIFY(safesave::removeLeftover(path.toStdString()));
        QVERIFY(!safesave::removeLeftover(path.toStdString()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cMar.ini"});
        // A link planted under the temporary name is not followed by a save.
        const QString elsewhere = dir.filePath("outro.txt");
        put(elsewhere, "intocado");
        QVERIFY(QFile::link(elsewhere, path + ".tmp"));
        std::string error;
        QVERIFY(safesave::writeFile(path.toStdString(), "False\r\n\nnovo\r\n", &error));
        QCOMPARE(contentOf(elsewhere), std::string("intocado"));
        QCOMPARE(contentOf(path), std::string("False\r\n\nnovo\r\n"));
    }

    void reading() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cMar.ini");
        QCOMPARE(safesave::readFile(path.toStdString()).status, safesave::ReadResult::Missing);
        put(path, "False\r\n");
        auto r = safesave::readFile(path.toStdString());
        QCOMPARE(r.status, safesave::ReadResult::Read);
        QCOMPARE(r.bytes, std::string("False\r\n"));
        {
            HookGuard g;
            safesave::testing::setHook([](Step s) { return s == Step::Read ? EIO : 0; });
            r = safesave::readFile(path.toStdString());
            QCOMPARE(r.status, safesave::ReadResult::Failed);
            QCOMPARE(r.error, textfile::errorText(EIO));
        }
        QVERIFY(QDir(dir.path()).mkdir("pasta.ini"));
        QCOMPARE(safesave::readFile(dir.filePath("pasta.ini").toStdString()).status, safesave::ReadResult::Failed);
    }

    void copiesAreKeptAside() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("cMar.ini").toStdString();
        std::string error;
        auto a = safesave::keepCopy(path, "primeiro", &error);
        QVERIFY(a && a->made);
        QCOMPARE(a->path, path + ".bak");
        // The same content again: the same copy, nothing new.
        auto b = safesave::keepCopy(path, "primeiro", &error);
        QVERIFY(b && !b->made);
        QCOMPARE(b->path, path + ".bak");
        // Other content never replaces an earlier copy.
        auto c = safesave::keepCopy(path, "segundo", &error);
        QVERIFY(c && c->made);
        QCOMPARE(c->path, path + ".bak.2");
        QCOMPARE(contentOf(QString::fromStdString(path + ".bak")), std::string("primeiro"));
        QCOMPARE(contentOf(QString::fromStdString(path + ".bak.2")), std::string("segundo"));
    }

    void whatWasNotReadIsNeverWrittenOver() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cMar.ini");
        put(path, "False\r\n\nmarca guardada\r\n");
        safesave::Guard guard;
        {
            HookGuard g;
            safesave::testing::setHook([](Step s) { return s == Step::Read ? EIO : 0; });
            guard.noteRead(path.toStdString(), safesave::readFile(path.toStdString()));
        }
        QVERIFY(guard.readFailed());
        std::string why;
        QVERIFY(!guard.write(path.toStdString(), "False\r\n", &why));
        QVERIFY(QString::fromStdString(why).contains("não pôde ser lido"));
        QCOMPARE(contentOf(path), std::string("False\r\n\nmarca guardada\r\n"));
        // Another file may still be written.
        QVERIFY(guard.write(dir.filePath("outro.ini").toStdString(), "False\r\n", &why));

        // Read well, but not understood: a copy first, then the writes.
        safesave::Guard second;
        second.noteRead(path.toStdString(), safesave::readFile(path.toStdString()));
        std::string error;
        const auto copy = second.keepBeforeWriting(&error);
        QVERIFY(copy && copy->made);
        QVERIFY(second.write(path.toStdString(), "False\r\n", &why));
        QCOMPARE(contentOf(QString::fromStdString(copy->path)), std::string("False\r\n\nmarca guardada\r\n"));

        // No copy could be kept (a folder stands where it would go): no write.
        put(path, "?\r\n");
        QVERIFY(QFile::remove(QString::fromStdString(copy->path)));
        QVERIFY(QDir(dir.path()).mkdir("cMar.ini.bak"));
        for (int n = 2; n <= 99; ++n) QVERIFY(QDir(dir.path()).mkdir("cMar.ini.bak." + QString::number(n)));
        safesave::Guard third;
        third.noteRead(path.toStdString(), safesave::readFile(path.toStdString()));
        QVERIFY(!third.keepBeforeWriting(&error));
        QVERIFY(!third.write(path.toStdString(), "False\r\n", &why));
        QCOMPARE(contentOf(path), std::string("?\r\n"));
    }
};

QTEST_APPLESS_MAIN(TstSafeSave)
#include "tst_safesave.moc"
