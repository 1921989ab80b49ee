/*
 * Tests the search engine on a small two-book text. fixture() builds chapters of Rute and Mateus,
 * a Corpus is made over it, and a Run pairs the corpus with a Windows-1252 search text and options
 * given as {matchCase, wholeWords}. scan(first, last, listener) walks the inclusive book range and
 * asks the listener's check() with the count so far whether to go on. It calls listed() for each
 * matching verse and turn() along the way, and returns the Control it ended with. The remaining
 * tests check the helpers that build, recognise and decode reference links, the testament ranges,
 * upper-casing and word letters.
 */
#include <QtTest>

#include "TestText.h"
#include "search/SearchEngine.h"

using namespace search;

namespace {

// Rute (an Old Testament book) and Mateus (the first of the New).
std::string fixture() {
    return w(">Rute [0]\r\nIntrodução: amor\r\n"
             ">Rute [1]\r\n"
             "1 O amor de Rute é grande demais.\r\n"
             "2 Amoroso foi Boaz com ela sempre.\r\n"
             "3 amor, amor e amor no mesmo verso aqui.\r\n"
             "4 amor\r\n"
             "5 Você viu? voc está aqui no texto.\r\n"
             ">Rute [2]\r\n"
             "1 Deus falou com Noemi naquele dia.\r\n"
             "2 Ninguém disse deus em minúsculas ali.\r\n"
             "3 O amor de Rute é grande demais.\r\n"
             ">Rute [3]\r\n"
             "1 Coração e CORAÇÃO e coraÇão juntos.\r\n"
             "12 O último versículo fala de amor eterno.\r\n"
             "#>Rute [4]\r\n"
             ">Mateus [0]\r\nIntrodução\r\n"
             ">Mateus [1]\r\n1 Livro da geração de Jesus Cristo, amor.\r\n#>Mateus [2]\r\n");
}

// Records each listed reference and verse text. A threshold of -1 turns that check off, and Stop
// is tested before Cancel, so Stop wins when both are reached.
struct Collect : Listener {
    QStringList refs;
    QStringList texts;
    int stopAfter = -1;  // results before asking to stop
    int cancelAfter = -1;
    int turns = 0;
    Control check(int count) override {
        if (stopAfter >= 0 && count >= stopAfter) return Control::Stop;
        if (cancelAfter >= 0 && count >= cancelAfter) return Control::Cancel;
        return Control::Go;
    }
    void listed(const Result& r) override {
        refs << u(r.book + " " + r.chapter + ":" + r.verse);
        texts << u(r.text);
        // Numbers must run 1, 2, 3 in listing order, since each result is compared with the count
        // of results listed so far, itself included.
        QCOMPARE(r.number, refs.size());
    }
    void turn() override { ++turns; }
};

}  // namespace

class TstSearchEngine : public QObject {
    Q_OBJECT
private slots:
    // first and last are inclusive book indices, 0..65 covering all 66 books; refs lists the
    // expected references in scan order.
    void searches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("refs");
        const QStringList amor = {"Rute 1:1", "Rute 1:3", "Rute 2:3", "Rute 3:12", "Mateus 1:1"};
        QTest::newRow("whole words") << "amor" << true << false << 0 << 65 << amor;
        // With parts of words allowed, "Amoroso" in Rute 1:2 also matches, case being ignored.
        QTest::newRow("parts of words too") << "amor" << false << false << 0 << 65
                                            << QStringList{"Rute 1:1", "Rute 1:2", "Rute 1:3", "Rute 2:3", "Rute 3:12",
                                                           "Mateus 1:1"};
        QTest::newRow("an accented letter ends no word") << "voc" << true << false << 0 << 65 << QStringList{"Rute 1:5"};
        QTest::newRow("case ignored") << "deus" << true << false << 0 << 65 << QStringList{"Rute 2:1", "Rute 2:2"};
        QTest::newRow("case counts") << "deus" << true << true << 0 << 65 << QStringList{"Rute 2:2"};
        // The verse holds three spellings differing only in case; all match the case-blind search,
        // yet the verse is listed once.
        QTest::newRow("accented capitals") << "coração" << true << false << 0 << 65 << QStringList{"Rute 3:1"};
        // Books 0..38 leave out Mateus, so only the first four references remain.
        QTest::newRow("Old Testament") << "amor" << true << false << 0 << 38 << amor.mid(0, 4);
        QTest::newRow("New Testament") << "amor" << true << false << 39 << 65 << QStringList{"Mateus 1:1"};
        // A hit in a chapter's key counts for the last verse before it.
        QTest::newRow("inside a chapter key") << "Rute" << true << false << 0 << 38
                                              << QStringList{"Rute 1:1", "Rute 1:5", "Rute 2:3"};
        // "12 O" occurs in the fixture only across a verse number and its text, and the row
        // expects no result.
        QTest::newRow("text that starts with digits") << "12 O" << true << false << 0 << 65 << QStringList{};
        QTest::newRow("not found") << "jerusalém" << true << false << 0 << 65 << QStringList{};
        // Read as a pattern, ".*[a]" would hit almost every verse; the row expects none.
        QTest::newRow("regular-expression characters") << ".*[a]" << false << false << 0 << 65 << QStringList{};
    }
    void searches() {
        QFETCH(QString, text);
        QFETCH(bool, wholeWords);
        QFETCH(bool, matchCase);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, refs);
        const std::string scripture = fixture();
        const Corpus corpus(scripture);
        // The row's text is UTF-8 and is converted to Windows-1252 before the Run gets it; Options
        // takes matchCase first, then wholeWords.
        Run run(corpus, cp1252::fromUtf8(text.toStdString()), {matchCase, wholeWords});
        Collect c;
        QCOMPARE(run.scan(first, last, c), Control::Go);
        QCOMPARE(c.refs, refs);
        QCOMPARE(run.resultCount(), refs.size());
    }

    void verseTexts() {
        const std::string scripture = fixture();
        const Corpus corpus(scripture);
        Run run(corpus, "amor", {false, true});
        Collect c;
        run.scan(0, 65, c);
        // The text runs up to the line break before the next verse; its CR stays.
        QCOMPARE(c.texts.value(0), QString("O amor de Rute é grande demais.\r"));
        // Three hits in one verse: listed once; every accepted hit gives a turn.
        QCOMPARE(c.texts.value(1), QString("amor, amor e amor no mesmo verso aqui.\r"));
        QVERIFY(c.turns >= 8);
        // The last verse of a book ends with the book.
        QCOMPARE(c.texts.value(3), QString("O último versículo fala de amor eterno.\r"));
    }

    // A stop keeps exactly two results and a cancel exactly one, each reported as scan's return
    // value; each gets its own Run over the same corpus.
    void stoppingAndCancelling() {
        const std::string scripture = fixture();
        Collect stop;
        stop.stopAfter = 2;
        const Corpus corpus(scripture);
        Run a(corpus, "amor", {false, true});
        QCOMPARE(a.scan(0, 65, stop), Control::Stop);
        QCOMPARE(stop.refs.size(), 2);
        Collect cancel;
        cancel.cancelAfter = 1;
        Run b(corpus, "amor", {false, true});
        QCOMPARE(b.scan(0, 65, cancel), Control::Cancel);
        QCOMPARE(cancel.refs.size(), 1);
    }

    // One Collect serves both runs, so the second size check covers the empty text and the
    // 10000-letter text together.
    void emptyAndHugeTexts() {
        const std::string scripture = fixture();
        Collect c;
        const Corpus corpus(scripture);
        Run empty(corpus, "", {false, false});
        QCOMPARE(empty.scan(0, 65, c), Control::Go);
        QCOMPARE(c.refs.size(), 0);
        Run huge(corpus, std::string(10000, 'a'), {false, false});
        QCOMPARE(huge.scan(0, 65, c), Control::Go);
        QCOMPARE(c.refs.size(), 0);
    }

    void links() {
        Result r;
        r.number = 1;
        r.book = w("Gênesis");
        r.chapter = "1";
        r.verse = "1";
        // Two spaces stand between book and chapter, and a space ends the link.
        QCOMPARE(u(resultLink(r)), QString("Res: 1 - Gênesis  1:1 "));
        // bookRange(old, new) gives inclusive book indices, 0..38 and 39..65 splitting the 66
        // books; with neither testament it gives no range at all.
        QCOMPARE(bookRange(true, true), std::make_optional(std::make_pair(0, 65)));
        QCOMPARE(bookRange(false, true), std::make_optional(std::make_pair(39, 65)));
        QCOMPARE(bookRange(true, false), std::make_optional(std::make_pair(0, 38)));
        QVERIFY(!bookRange(false, false));
    }

    // tail is passed to isLink along with the line; book and chapter are checked only for lines it
    // accepts.
    void linkLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");  // -1: none
        QTest::newRow("a reference") << "\nRes: 12 - Gênesis  1:1 " << "1:1 " << true << "Gênesis" << 1;
        QTest::newRow("a two-word book") << "\nRes: 3 - I Corintios  13:4 " << "13:4 " << true << "I Corintios" << 13;
        QTest::newRow("a verse line") << "\nE disse Deus: Haja luz." << "luz." << false << "" << -1;
        QTest::newRow("nothing after Res") << "\nRes: " << "Res:" << false << "" << -1;
        QTest::newRow("an empty line") << "\n" << "" << false << "" << -1;
        // The line itself is a reference, but with this tail isLink answers false.
        QTest::newRow("past the end of the line") << "\nRes: 1 - Rute  2:3 " << "   " << false << "" << -1;
    }
    void linkLines() {
        QFETCH(QString, line);
        QFETCH(QString, tail);
        QFETCH(bool, link);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QCOMPARE(isLink(line.toStdU16String(), tail.toStdU16String()), link);
        if (!link) return;
        const Link decoded = decodeLink(line.toStdU16String());
        QCOMPARE(QString::fromStdU16String(decoded.book), book);
        QCOMPARE(decoded.chapter.value_or(-1), chapter);
    }

    void decodingOddLines() {
        QVERIFY(!decodeLink(u"Res: 1 - Rute").chapter);  // no chapter number
        // With no dash, everything before the numbers is taken as the book.
        QCOMPARE(QString::fromStdU16String(decodeLink(u"sem traço 5:3").book), QString("sem traço"));
    }

    void upperCase() {
        // Small letters, accented or not, become capitals, ÿ included; spaces stay as they are.
        QCOMPARE(u(upperCased(w("ação çÇ ã õ é ÿ abc"))), QString("AÇÃO ÇÇ Ã Õ É Ÿ ABC"));
        // isWordLetter accepts A and Z but rejects W, the first byte of Ê and a digit.
        QVERIFY(isWordLetter('A') && isWordLetter('Z'));
        QVERIFY(!isWordLetter('W'));
        QVERIFY(!isWordLetter(static_cast<unsigned char>(w("Ê")[0])));
        QVERIFY(!isWordLetter('1'));
    }
};

QTEST_APPLESS_MAIN(TstSearchEngine)
#include "tst_search_engine.moc"
