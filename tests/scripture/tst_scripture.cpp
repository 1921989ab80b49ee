/*
 * Checks Scripture, which holds the Bible text and cuts one chapter's page out of it by the ">Book
 * [n]" keys. A page runs from the key of chapter n to the key of n + 1, drops every copy of its
 * own key and every "#", and gets a heading with the book and the chapter label. A hand-written
 * cutter below, two finds and a character copy, is the yardstick: the class must agree with it on
 * the fixture, on the real Bible file and on 300 random texts. Other tests cover pages that cannot
 * be cut, the start-up check for missing parts, reading chapter numbers and loading files.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <random>

#include "TestText.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

using namespace scripture;

namespace {

// A small scripture: Rute with its four chapters, "I João" before "João", and
// a few damaged spots.
std::string fixture() {
    // Rute 3 holds its own key inside a verse, and Rute 4 ends at "#>Rute [5]". Tito's keys are
    // out of order. Judas has no key for chapter 2, so its chapter 1 cannot be cut.
    return w(">Rute [0]\r\nIntrodução # de Rute\r\n"
             ">Rute [1]\r\n1 Nos dias dos juízes\r\n2 Elimeleque\r\n"
             ">Rute [2]\r\n1 Boaz\r\n"
             ">Rute [3]\r\n1 Noemi>Rute [3] disse\r\n"
             ">Rute [4]\r\n1 Boaz subiu\r\n22 Davi\r\n#>Rute [5]\r\n"
             ">I João [0]\r\nCarta\r\n>I João [1]\r\n1 O que era desde o princípio\r\n#>I João [2]\r\n"
             ">João [0]\r\nEvangelho\r\n>João [1]\r\n1 No princípio era a Palavra\r\n>João [2]\r\n1 Caná\r\n"
             ">João [10]\r\n1 O bom pastor\r\n#>João [11]\r\n"
             ">Tito [2]\r\n1 Fala\r\n>Tito [1]\r\n1 Paulo\r\n"
             ">Judas [0]\r\nIntro\r\n>Judas [1]\r\n1 Judas, servo\r\n");
}

// The page as first cut: two finds from the start of the text, then the page
// copied a character at a time. The yardstick for the cut that uses the keys
// found when the text is read.
std::optional<std::string> cutAsFirstWritten(const std::string& text, std::string_view book, int n) {
    // A negative chapter has no page.
    if (n < 0) return std::nullopt;
    const std::string key = chapterKey(book, n);
    const std::string next = chapterKey(book, n + 1);
    const size_t s = text.find(key);
    if (s == std::string::npos) return std::nullopt;
    // The next key is searched from the start of the text, not from s. A next key that stands
    // before the key therefore gives e < s and no page.
    const size_t e = text.find(next);
    if (e == std::string::npos || e < s) return std::nullopt;
    // The heading is two spaces, CR LF, book, two spaces, label, two spaces, CR LF. Removing the
    // key leaves its own line's CR LF, which gives the blank line seen in the expected pages.
    std::string out = "  \r\n" + std::string(book) + "  " + chapterLabel(std::to_string(n)) + "  \r\n";
    std::string_view page(text.data() + s, e - s);
    for (size_t pos = 0; pos < page.size();) {
        // Every copy of the chapter's own key inside the page is skipped, not only the first one.
        if (page.compare(pos, key.size(), key) == 0) {
            pos += key.size();
            continue;
        }
        // This drops every "#", including the one just before a book's closing key; that "#" falls
        // inside the page, since the find lands on the ">" after it.
        if (page[pos] != '#') out += page[pos];
        ++pos;
    }
    return out;
}

// Keys of a few books in every odd arrangement: repeated, out of order,
// inside verses, without their "]", with "#" and ">" about.
std::string oddText(std::mt19937& rng) {
    // "João" lies inside "I João", so a key for one must not be found inside a key for the other.
    const std::string books[] = {w("Rute"), w("João"), w("I João"), w("Lamentações de Jeremias")};
    const std::string bits[] = {"#", ">", "]", "[", " ", "\r\n", "x", "12", ">Rute [", ">Rute ]", "#>"};
    std::string s;
    // There are 5 to 44 parts. A third of the time a part is a loose fragment; otherwise it is the
    // key of chapter 0 to 4 of a random book, half the time followed by a verse line.
    for (int i = 0, parts = 5 + int(rng() % 40); i < parts; ++i) {
        if (rng() % 3 == 0) s += bits[rng() % std::size(bits)];
        else s += chapterKey(books[rng() % std::size(books)], int(rng() % 5)) + (rng() % 2 ? "\r\n1 verso " : "");
    }
    return s;
}

}  // namespace

class TstScripture : public QObject {
    Q_OBJECT
private slots:
    void keys() {
        QCOMPARE(u(chapterKey(w("Rute"), 3)), QString(">Rute [3]"));
        QCOMPARE(u(chapterKey(w("Gênesis"), 0)), QString(">Gênesis [0]"));
    }

    void pages_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("introduction page, # removed")
            << "Rute" << 0 << "  \r\nRute  Comentários  \r\n\r\nIntrodução  de Rute\r\n";
        QTest::newRow("a chapter") << "Rute" << 1 << "  \r\nRute  1  \r\n\r\n1 Nos dias dos juízes\r\n2 Elimeleque\r\n";
        // The ">Rute [3]" inside verse 1 is removed, which joins "Noemi" to " disse".
        QTest::newRow("own key inside the page is removed") << "Rute" << 3 << "  \r\nRute  3  \r\n\r\n1 Noemi disse\r\n";
        QTest::newRow("last chapter runs to the N + 1 key") << "Rute" << 4 << "  \r\nRute  4  \r\n\r\n1 Boaz subiu\r\n22 Davi\r\n";
        // The key starts with ">", so ">João [1]" cannot match inside ">I João [1]".
        QTest::newRow("João is not found inside I João") << "João" << 1 << "  \r\nJoão  1  \r\n\r\n1 No princípio era a Palavra\r\n";
        QTest::newRow("I João") << "I João" << 1 << "  \r\nI João  1  \r\n\r\n1 O que era desde o princípio\r\n";
        // The key closes with "]", so "[1]" cannot match the start of "[10]".
        QTest::newRow("chapter 10 is not chapter 1") << "João" << 10 << "  \r\nJoão  10  \r\n\r\n1 O bom pastor\r\n";
    }
    void pages() {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(QString, expected);
        const Scripture s(fixture());
        const auto page = s.chapterText(cp1252::fromUtf8(book.toStdString()), chapter);
        QVERIFY(page.has_value());
        QCOMPARE(u(*page), expected);
    }

    void everyPageIsCutAsTwoFindsCutIt() {
        // The edge cases are an empty text, texts of one or two stray characters, and two adjacent
        // keys with no line breaks.
        std::vector<std::string> texts = {fixture(), "", ">", "]", ">]", w(">Rute [1]>Rute [2]")};
        if (auto bible = textfile::readAll(ORVALEN_BIBLIA_TXT)) texts.push_back(*bible);
        else QFAIL(ORVALEN_BIBLIA_TXT);
        // A fixed seed keeps the 300 random texts the same on every run, so any failure can be
        // repeated.
        std::mt19937 rng(119);
        for (int i = 0; i < 300; ++i) texts.push_back(oddText(rng));
        std::vector<std::string> books;
        for (const Book& b : scripture::books()) books.push_back(b.name);
        books.push_back(w("Rute]"));  // a name no key can end after
        books.push_back(std::string(70, 'x'));  // longer than any key
        int cut = 0;
        for (const std::string& text : texts) {
            const Scripture s(text);
            for (const std::string& book : books) {
                // Chapters from -1 to two past the last are tried, and at least 4 even for a name
                // with no count. Missing and negative pages are therefore compared as well.
                const int chapters = std::max(scripture::chapterCount(book), 4);
                for (int n = -1; n <= chapters + 1; ++n) {
                    const auto want = cutAsFirstWritten(text, book, n);
                    // Both must agree on absent pages as well as on text; the message names the
                    // book and chapter that differ.
                    QVERIFY2(s.chapterText(book, n) == want, qPrintable(u(book) + " " + QString::number(n)));
                    cut += want.has_value();
                }
            }
        }
        QVERIFY(cut > 1189 + 66);  // every page of the Bible and more
    }

    void pagesThatCannotBeCut_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::newRow("key missing") << "Rute" << 7;
        QTest::newRow("next key missing") << "Judas" << 1;
        // Tito's key for chapter 2 stands before its key for chapter 1.
        QTest::newRow("next key stands before the key") << "Tito" << 1;
        QTest::newRow("unknown book") << "Sabedoria" << 1;
        QTest::newRow("negative chapter") << "Rute" << -1;
    }
    void pagesThatCannotBeCut() {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        const Scripture s(fixture());
        QVERIFY(!s.chapterText(cp1252::fromUtf8(book.toStdString()), chapter).has_value());
    }

    // The start-up check of the file against the catalogue names the first
    // part missing, in the catalogue's order.
    void missingParts_data() {
        QTest::addColumn<QStringList>("omit");  // texts taken out of a whole file
        QTest::addColumn<int>("kind");          // -1: nothing missing
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::newRow("whole") << QStringList{} << -1 << "" << 0;
        QTest::newRow("a chapter") << QStringList{">Rute [2]"} << int(MissingPart::Page) << "Rute" << 2;
        QTest::newRow("the first introduction") << QStringList{">Gênesis [0]"} << int(MissingPart::Page) << "Gênesis" << 0;
        QTest::newRow("the end of the last chapter") << QStringList{"#>Apocalipse [23]"} << int(MissingPart::End)
                                                     << "Apocalipse" << 22;
        QTest::newRow("a book's end marker") << QStringList{"#"} << int(MissingPart::BookEnd) << "Gênesis" << 50;
        // The reported part is the first one in catalogue order, not the first one omitted.
        QTest::newRow("the first of two") << QStringList{">Rute [2]", ">Êxodo [3]"} << int(MissingPart::Page) << "Êxodo"
                                          << 3;
    }
    void missingParts() {
        QFETCH(QStringList, omit);
        QFETCH(int, kind);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        std::string text;
        for (const Book& b : books()) {
            // Builds a whole file: every book's pages from 0 to its last chapter, each with a
            // filler verse, then "#" and the key one past the last chapter as the book's end
            // marker.
            for (int n = 0; n <= b.chapters; ++n) text += chapterKey(b.name, n) + "\r\n1 verso\r\n";
            text += "#" + chapterKey(b.name, b.chapters + 1) + "\r\n";
        }
        for (const QString& o : omit) {
            const std::string cut = w(o.toUtf8().constData());
            const size_t at = text.find(cut);
            QVERIFY(at != std::string::npos);
            // Only the first occurrence is cut. For "#" that is the end marker of the first book,
            // which is reported as a BookEnd at its last chapter, 50.
            text.erase(at, cut.size());
        }
        const auto missing = Scripture(text).firstMissingPart();
        // A negative kind means nothing should be missing.
        QCOMPARE(missing.has_value(), kind >= 0);
        if (!missing) return;
        QCOMPARE(int(missing->kind), kind);
        QCOMPARE(u(missing->book), book);
        QCOMPARE(missing->chapter, chapter);
        // A page the file lacks shows its heading and says so.
        const QString page = u(Scripture::missingPageText(missing->book, missing->chapter));
        QVERIFY(page.startsWith("  \r\n" + book + "  "));
        QVERIFY(page.contains("falta no arquivo “biblia.Txt”"));
    }

    void chapterNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");  // -1: none
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("plain") << "150" << 150;
        QTest::newRow("leading spaces") << "  7" << 7;
        // The leading digits are read and the rest is ignored.
        QTest::newRow("digits then text") << "12abc" << 12;
        QTest::newRow("label") << "Comentários" << -1;
        QTest::newRow("empty") << "" << -1;
        // A number too large for int yields no number at all.
        QTest::newRow("absurdly long") << "99999999999999999999" << -1;
    }
    void chapterNumbers() {
        QFETCH(QString, text);
        QFETCH(int, number);
        const auto n = chapterNumber(cp1252::fromUtf8(text.toStdString()));
        QCOMPARE(n.value_or(-1), number);
    }

    void loadingFiles() {
        QTemporaryDir dir;
        std::string error;
        QVERIFY(!Scripture::load(dir.filePath("nada.Txt").toStdString(), &error));
        QVERIFY(!error.empty());

        const std::string empty = dir.filePath("vazio.Txt").toStdString();
        // An empty file is refused like a missing one, with an error message.
        std::ofstream(empty).close();
        error.clear();
        QVERIFY(!Scripture::load(empty, &error));
        QVERIFY(!error.empty());

        error.clear();
        QVERIFY(!Scripture::load(dir.path().toStdString(), &error));  // a folder, not a file

        const std::string good = dir.filePath("biblia.Txt").toStdString();
        // Binary mode keeps the CR LF pairs as written, so text() must return exactly the
        // fixture's bytes.
        std::ofstream(good, std::ios::binary) << fixture();
        auto s = Scripture::load(good, &error);
        QVERIFY(s.has_value());
        QCOMPARE(s->text(), fixture());
    }
};

QTEST_APPLESS_MAIN(TstScripture)
#include "tst_scripture.moc"
