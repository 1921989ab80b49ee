/*
 * Tests the dictionary functions on a small text built like dic.dat, where each entry starts with
 * a ">" marker line and ">FIM" closes the text. lookup finds a word by its index in the word list
 * and shows a "Palavra:" header followed by the text between that word's marker and the marker of
 * the next word in the list. entry does that cut for two given words. splitLines and loadList read
 * the text and the word list.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "TestText.h"
#include "dictionary/Dictionary.h"

using namespace dictionary;

namespace {

// "Davi" has no marker in kText, and "  Betel  " keeps the spaces a list line may carry, so lookup
// has to trim the word before it searches.
const std::vector<std::string> kWords = {"Aba", w("Abraão"), "  Betel  ", "Davi", "Zorobabel"};
// Abraão's entry names ">Abraão" a second time. "nunca mostrado" comes after ">FIM", so no lookup
// may reach it.
const std::string kText = w("Dicionário\r\n>Aba\r\nPai.\r\n>Abraão\r\nPai da fé; >Abraão de novo.\r\n"
                            ">Betel\r\nCasa de Deus.\r\n>Zorobabel\r\nGovernador.\r\n>FIM\r\nnunca mostrado");

}  // namespace

class TstDictionary : public QObject {
    Q_OBJECT
private slots:
    void lookups_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the first word") << 0 << "Palavra: \"Aba\"\r\nPai.\r\n";
        // The second ">Abraão" is removed from the shown text and the spaces on both sides of it
        // stay, which gives "fé;  de".
        QTest::newRow("its own marker again is taken out") << 1 << "Palavra: \"Abraão\"\r\nPai da fé;  de novo.\r\n";
        // Betel has an entry, but the next word in the list, Davi, has no marker to end it, so
        // only the header is shown.
        QTest::newRow("spaces around the word; the next word has no entry") << 2 << "Palavra: \"Betel\"";
        QTest::newRow("a word without an entry") << 3 << "Palavra: \"Davi\"";
        QTest::newRow("the last word runs to FIM") << 4 << "Palavra: \"Zorobabel\"\r\nGovernador.\r\n";
        // Index 5 is one past the five words and gives an empty string, not even a header.
        QTest::newRow("past the list") << 5 << "";
    }
    void lookups() {
        QFETCH(int, index);
        QFETCH(QString, shown);
        QCOMPARE(u(lookup(kText, kWords, size_t(index))), shown);
    }

    // With the list ending at Abraão, the last word is not Zorobabel, so its entry is not run on
    // to ">FIM" and only the header comes back.
    void theLastWordMustBeZorobabel() {
        const std::vector<std::string> words = {"Aba", w("Abraão")};
        QCOMPARE(u(lookup(kText, words, 1)), QString("Palavra: \"Abraão\""));
    }

    // The entry is the text from right after the word's marker up to the next word's marker. If
    // that marker comes earlier in the text, the result is empty, not a wrap-around.
    void markersInTheWrongOrder() {
        const std::string text = ">Betel\r\nB\r\n>Aba\r\nA\r\n>FIM";
        QCOMPARE(entry(text, "Aba", std::string_view("Betel")), std::string());
        QCOMPARE(entry(text, "Betel", std::string_view("Aba")), std::string("\r\nB\r\n"));
    }

    // CR LF and a lone CR end a line, and a lone LF stays inside its line. Empty lines in the
    // middle are kept, a final line end adds no empty line, and no text gives no lines.
    void lines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("a lone CR") << QByteArray("a\rb") << QStringList{"a", "b"};
        QTest::newRow("a lone LF stays in its line") << QByteArray("a\nb\r\n") << QStringList{"a\nb"};
        QTest::newRow("empty lines count") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }
    void lines() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QStringList got;
        for (const std::string& l : splitLines(text.toStdString())) got << QString::fromStdString(l);
        QCOMPARE(got, lines);
    }

    // A missing file fills error and leaves words empty. Once written, the words are kept
    // untrimmed, and the last line counts even without a line end.
    void loadingTheList() {
        QTemporaryDir dir;
        const WordList missing = loadList(dir.filePath("minidic.dat").toStdString());
        QVERIFY(!missing.error.empty());
        QVERIFY(missing.words.empty());
        QFile f(dir.filePath("minidic.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Aba\r\n  Betel  \r\nZorobabel");
        f.close();
        const WordList read = loadList(dir.filePath("minidic.dat").toStdString());
        QVERIFY(read.error.empty());
        QCOMPARE(int(read.words.size()), 3);
        QCOMPARE(QString::fromStdString(read.words[1]), QString("  Betel  "));
    }
};

// Only plain strings are checked, so no application object is made.
QTEST_APPLESS_MAIN(TstDictionary)
#include "tst_dictionary.moc"
