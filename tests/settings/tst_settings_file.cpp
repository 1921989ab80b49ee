// Settings.ini on its own: what is written, what is read back, how a damaged
// file is read, and that a file which could not be read is never written over.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "core/TextFile.h"
#include "settings/SettingsFile.h"

using namespace settings;

namespace {

std::string fileText(const QString& path) { return textfile::readAll(path.toStdString()).value_or("<none>"); }

// Writes the bytes as given, with no line ends added.
void writeText(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

// The same twelve lines checked against formatSettings(factorySettings()) below.
const std::string kFactoryFile =
    "True\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\n65535\r\n16777215\r\n14438420\r\n255\r\n4587700\r\n0\r\n";

// A settings value that differs from the factory one in every line.
Settings everythingChanged() {
    Settings s;
    s.voice = 3;
    s.fontSize = "13";
    s.textColour = 0x102030;
    s.markerColour = 0x00FF00;
    s.backgroundColour = kSystemWindowColour;
    s.linkColour = 0xABCDEF;
    s.keyWordColour = 1;
    s.verseNumberColour = 0xFFFFFF;
    s.tipOff = true;
    return s;
}

}  // namespace

class TstSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Parsing into values that differ everywhere proves that each of the twelve lines overwrote
    // its field.
    void theFactoryFile() {
        QCOMPARE(formatSettings(factorySettings()), kFactoryFile);
        Settings s = everythingChanged();
        const ReadResult r = parseSettings(kFactoryFile, s);
        QCOMPARE(r.status, ReadStatus::Complete);
        QCOMPARE(r.linesRead, 12);
        QVERIFY(s == factorySettings());
    }

    void everyValueGoesThereAndBack() {
        const Settings written = everythingChanged();
        const std::string text = formatSettings(written);
        // The colours in decimal, for example 0x102030 = 1048576 + 8192 + 48 = 1056816, and
        // 0xABCDEF = 11259375.
        QCOMPARE(text, std::string("False\r\nFalse\r\nFalse\r\nTrue\r\n13\r\n1056816\r\n65280\r\n-2147483643\r\n"
                                   "11259375\r\n1\r\n16777215\r\n1\r\n"));
        Settings read;
        QCOMPARE(parseSettings(text, read).status, ReadStatus::Complete);
        QVERIFY(read == written);
    }

    void eachColourLineSetsItsOwnColour() {
        // Member pointers to the six colours in file order, so `6 + i` is the 1-based line number
        // of each.
        uint32_t Settings::*colours[] = {&Settings::textColour, &Settings::markerColour, &Settings::backgroundColour,
                                         &Settings::linkColour, &Settings::keyWordColour, &Settings::verseNumberColour};
        for (int i = 0; i < 6; ++i) {
            Settings s;
            // A distinct value per colour, so a value landing on the wrong line shows as a
            // mismatch.
            s.*colours[i] = 0x123456 + uint32_t(i);
            Settings back;
            QCOMPARE(parseSettings(formatSettings(s), back).status, ReadStatus::Complete);
            QVERIFY2(back == s, qPrintable(QString("colour line %1").arg(6 + i)));
        }
    }

    // Each row gives the lines read before the bad one and the values that must then hold. Lines
    // before the bad one apply, and the rest keep everythingChanged()'s values.
    void aDamagedLineEndsTheReading_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("linesRead");
        QTest::addColumn<int>("voice");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<uint>("marker");
        QTest::addColumn<bool>("tipOff");
        // Before reading, the values are everythingChanged()'s: voice 3, "13", marker 0x00FF00, tip off.
        QTest::newRow("a word for a colour") << "False\r\nTrue\r\nFalse\r\nFalse\r\n11\r\n0\r\namarelo\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
                                             << 6 << 1 << "11" << 0x00FF00u << true;
        // All seven lines are good, marker 255 included, but the file ends early: 7 lines read and
        // the status is still Damaged.
        QTest::newRow("a line missing") << "True\r\nFalse\r\nFalse\r\nFalse\r\n9\r\n0\r\n255\r\n" << 7 << 0 << "9" << 255u
                                        << true;
        QTest::newRow("not a Boolean") << "True\r\ntalvez\r\n" << 1 << 0 << "13" << 0x00FF00u << true;
        QTest::newRow("a false line unselects its own option") << "False\r\nFalse\r\nFalse\r\nFalse\r\n" << 4 << -1
                                                               << "13" << 0x00FF00u << true;
        // 16777216 is one past 16777215, the largest value any test writes for a plain colour.
        QTest::newRow("a colour out of range") << "True\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\n16777216\r\n" << 6 << 0
                                               << "10" << 0x00FF00u << true;
        // A negative value that is not a system colour reference is rejected.
        QTest::newRow("not a system colour") << "True\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\n-1\r\n" << 6 << 0
                                             << "10" << 0x00FF00u << true;
        // Eleven good lines (marker 1), then "sim" fails on the tip line.
        QTest::newRow("a flag that is no number") << "True\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\nsim\r\n"
                                                  << 11 << 0 << "10" << 1u << true;
        // An empty file reads nothing and is still Damaged, not Missing.
        QTest::newRow("an empty file") << "" << 0 << 3 << "13" << 0x00FF00u << true;
    }
    void aDamagedLineEndsTheReading() {
        QFETCH(QString, file);
        QFETCH(int, linesRead);
        QFETCH(int, voice);
        QFETCH(QString, fontSize);
        QFETCH(uint, marker);
        QFETCH(bool, tipOff);
        Settings s = everythingChanged();
        const ReadResult r = parseSettings(file.toStdString(), s);
        QCOMPARE(r.status, ReadStatus::Damaged);
        QCOMPARE(r.linesRead, linesRead);
        QCOMPARE(s.voice, voice);
        QCOMPARE(QString::fromStdString(s.fontSize), fontSize);
        QCOMPARE(s.markerColour, uint32_t(marker));
        QCOMPARE(s.tipOff, tipOff);
    }

    void linesAreReadAsPeopleWriteThem() {
        Settings s;
        // LF alone, spaces, any case, numbers for Booleans, a size that is no number.
        const ReadResult r = parseSettings("false\n 1 \nFALSE\n0\ngrande\n 255 \n+7\n0\n0\n0\n0\n2", s);
        QCOMPARE(r.status, ReadStatus::Complete);
        QCOMPARE(s.voice, 1);
        QCOMPARE(s.fontSize, std::string("grande"));
        QCOMPARE(s.textColour, 255u);
        QCOMPARE(s.markerColour, 7u);
        QCOMPARE(s.tipOff, true);
        QCOMPARE(r.linesRead, 12);
    }

    void theSystemWindowColourStaysAReference() {
        std::string text = kFactoryFile;
        // The background line of the factory file becomes the system window reference.
        text.replace(text.find("16777215"), 8, "-2147483643");
        Settings s;
        QCOMPARE(parseSettings(text, s).status, ReadStatus::Complete);
        QCOMPARE(s.backgroundColour, kSystemWindowColour);
        // The reference maps to system colour 5, while a plain colour gives no index.
        QCOMPARE(systemColourIndex(s.backgroundColour), std::optional<int>(5));
        QCOMPARE(systemColourIndex(0xFFFFFF), std::optional<int>());
        // Writing it back yields the same negative line.
        QCOMPARE(formatSettings(s), text);
    }

    void fontSizeNumbers_data() {
        QTest::addColumn<QString>("text");
        // The fraction is cut after a dot or a comma, trailing letters reject the whole text, and
        // a very long number yields 99999.
        QTest::addColumn<int>("number");  // -1000 for none
        QTest::newRow("ten") << "10" << 10;
        QTest::newRow("spaces") << " 12 " << 12;
        QTest::newRow("a fraction") << "12.7" << 12;
        QTest::newRow("a comma") << "12,7" << 12;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("a word") << "grande" << -1000;
        QTest::newRow("a number and a word") << "12pt" << -1000;
        QTest::newRow("empty") << "" << -1000;
        QTest::newRow("very long") << "123456789012345678901234567890" << 99999;
    }
    void fontSizeNumbers() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(fontSizeNumber(text.toStdString()).value_or(-1000), number);
    }

    void usableSizes() {
        // Sizes are brought into 8 to 72: 0 and -4 become 8, and 500 becomes 72.
        QCOMPARE(usableFontSize(10), 10);
        QCOMPARE(usableFontSize(0), 8);
        QCOMPARE(usableFontSize(-4), 8);
        QCOMPARE(usableFontSize(500), 72);
    }

    // ---- the file

    void aMissingFileLeavesEverything() {
        QTemporaryDir dir;
        Settings s = everythingChanged();
        // A missing file is reported as Missing with 0 lines read and leaves every value as it
        // was.
        const ReadResult r = readSettingsFile(dir.filePath("Settings.ini").toStdString(), s);
        QCOMPARE(r.status, ReadStatus::Missing);
        QCOMPARE(r.linesRead, 0);
        QVERIFY(s == everythingChanged());
    }

    void savingWritesTheTwelveLines() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        SettingsStore store;
        const SaveResult saved = store.save(path.toStdString(), factorySettings());
        QVERIFY(saved.saved);
        // No earlier file, so nothing is kept aside.
        QVERIFY(saved.keptAside.empty());
        QCOMPARE(fileText(path), kFactoryFile);
        // A good file is simply replaced.
        QVERIFY(store.save(path.toStdString(), everythingChanged()).saved);
        Settings back;
        QCOMPARE(store.get(path.toStdString(), back).status, ReadStatus::Complete);
        QVERIFY(back == everythingChanged());
        // The replace leaves no temporary or kept-aside file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Settings.ini"});
    }

    void aDamagedFileIsKeptAsideBeforeItIsWrittenOver() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        const std::string damaged = "True\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\nvermelho\r\n";
        writeText(path, damaged);
        // The plain "(danificado)" name is already taken, so the next free one, "(danificado 2)",
        // must be used and the older copy left intact.
        writeText(dir.filePath("Settings (danificado).ini"), "an older one");
        SettingsStore store;
        const SaveResult saved = store.save(path.toStdString(), factorySettings());
        QVERIFY(saved.saved);
        QCOMPARE(QString::fromStdString(saved.keptAside), dir.filePath("Settings (danificado 2).ini"));
        QCOMPARE(fileText(dir.filePath("Settings (danificado 2).ini")), damaged);
        QCOMPARE(fileText(dir.filePath("Settings (danificado).ini")), std::string("an older one"));
        QCOMPARE(fileText(path), kFactoryFile);
        // The file is good now: the next save keeps nothing aside.
        QVERIFY(store.save(path.toStdString(), everythingChanged()).keptAside.empty());
    }

    void extraLinesAreKeptAsideToo() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        // A twelfth good line followed by a note counts as damage, so the file is kept aside.
        writeText(path, kFactoryFile + "uma nota minha\r\n");
        SettingsStore store;
        const SaveResult saved = store.save(path.toStdString(), factorySettings());
        QVERIFY(saved.saved);
        QVERIFY(!saved.keptAside.empty());
        // Empty lines at the end are nothing to keep.
        writeText(path, kFactoryFile + "\r\n\r\n");
        QVERIFY(store.save(path.toStdString(), factorySettings()).keptAside.empty());
        // Nor is an empty file.
        writeText(path, "");
        QVERIFY(store.save(path.toStdString(), factorySettings()).keptAside.empty());
    }

    void whatCannotBeReadNorKeptIsNeverWrittenOver() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        // A folder stands where the file should be: it cannot be read, nor
        // given a second name, nor copied.
        QVERIFY(QDir().mkdir(path));
        // An entry inside the folder is checked at the end to prove that the folder was left
        // alone.
        QVERIFY(QDir().mkdir(path + "/dentro"));
        Settings s = everythingChanged();
        QCOMPARE(readSettingsFile(path.toStdString(), s).status, ReadStatus::Unreadable);
        SettingsStore store;
        const SaveResult saved = store.save(path.toStdString(), factorySettings());
        QVERIFY(!saved.saved);
        QCOMPARE(QString::fromStdString(saved.error),
                 QString("o arquivo que já estava lá não pôde ser lido nem guardado à parte (no lugar do arquivo há "
                         "uma pasta)"));
        QVERIFY(QFileInfo(path + "/dentro").isDir());
        // The values that could not be saved stay in effect: reading gives them.
        QVERIFY(store.hasUnsavedValues());
        Settings back = everythingChanged();
        QCOMPARE(store.get(path.toStdString(), back).status, ReadStatus::Complete);
        QVERIFY(back == factorySettings());
        // Once a save succeeds the file is read again.
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(store.save(path.toStdString(), everythingChanged()).saved);
        QVERIFY(!store.hasUnsavedValues());
        back = factorySettings();
        store.get(path.toStdString(), back);
        QVERIFY(back == everythingChanged());
    }

    void aFailedWriteSaysWhyAndLeavesTheOldFile() {
        QTemporaryDir dir;
        // The parent folder does not exist, so the write fails with "o arquivo não existe" and the
        // values stay unsaved in the store.
        const std::string path = dir.filePath("nao-existe/Settings.ini").toStdString();
        SettingsStore store;
        const SaveResult saved = store.save(path, factorySettings());
        QVERIFY(!saved.saved);
        QCOMPARE(QString::fromStdString(saved.error), QString("o arquivo não existe"));
        QVERIFY(store.hasUnsavedValues());
    }
};

// Runs without an application object.
QTEST_APPLESS_MAIN(TstSettingsFile)
#include "tst_settings_file.moc"
