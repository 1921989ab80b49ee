/*
 * Checks the book catalogue: 66 books and one separator row at index 39, 67 rows in all, with 1189
 * chapters. books() leaves the separator out, so from the New Testament on its indexes run one
 * lower than those of bookCatalogue(). chapterEntries lists chapter strings from 0 to the last
 * chapter for an exactly matching name. chapterLabel and chapterCaption turn a chapter string into
 * the text that is shown.
 */
#include <QtTest>

#include "TestText.h"
#include "scripture/BookCatalogue.h"

using namespace scripture;

class TstCatalogue : public QObject {
    Q_OBJECT
private slots:
    void rowsAndTotals() {
        const auto& rows = bookCatalogue();
        QCOMPARE(int(rows.size()), 67);
        QCOMPARE(int(books().size()), 66);
        int chapters = 0;
        for (const Book& b : books()) chapters += b.chapters;
        QCOMPARE(chapters, 1189);
        // The separator is 43 hyphens with no chapters, and separatorRow() returns the same text.
        QCOMPARE(rows[39].name, std::string(43, '-'));
        QCOMPARE(rows[39].name, separatorRow());
        QCOMPARE(rows[39].chapters, 0);
        // The search's list: Old Testament 0..38, New Testament 39..65.
        QCOMPARE(books()[38].name, w("Malaquias"));
        QCOMPARE(books()[39].name, w("Mateus"));
    }

    void rows_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("chapters");
        QTest::newRow("first") << 0 << "Gênesis" << 50;
        QTest::newRow("accent on the initial") << 1 << "Êxodo" << 40;
        QTest::newRow("Salmos") << 18 << "Salmos" << 150;
        QTest::newRow("long name") << 24 << "Lamentações de Jeremias" << 5;
        QTest::newRow("Oséias keeps its accent") << 27 << "Oséias" << 14;
        QTest::newRow("Miquéias keeps its accent") << 32 << "Miquéias" << 7;
        // Position 40 in the catalogue is index 39 in books(), because the separator takes row 39.
        QTest::newRow("first of the New Testament") << 40 << "Mateus" << 28;
        QTest::newRow("Corintios without accent") << 46 << "I Corintios" << 16;
        QTest::newRow("II Corintios") << 47 << "II Corintios" << 13;
        QTest::newRow("III João") << 64 << "III João" << 1;
        QTest::newRow("last") << 66 << "Apocalipse" << 22;
    }
    void rows() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(int, chapters);
        const Book& b = bookCatalogue()[size_t(position)];
        QCOMPARE(u(b.name), name);
        QCOMPARE(b.chapters, chapters);
        // chapterCount, looked up by name, must agree with the row's own count.
        QCOMPARE(chapterCount(b.name), chapters);
    }

    void chapterEntries_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("entries");
        // Entries run from "0", the comments page, to the last chapter, so a book gets its chapter
        // count plus one; Salmos has 150 chapters and 151 entries.
        QTest::newRow("Salmos") << "Salmos" << 151;
        QTest::newRow("Obadias") << "Obadias" << 2;
        QTest::newRow("Filemom") << "Filemom" << 2;
        QTest::newRow("II João") << "II João" << 2;
        QTest::newRow("III João") << "III João" << 2;
        QTest::newRow("Judas") << "Judas" << 2;
        // The separator, an empty name, and names that differ in case or accent all give an empty
        // list, since lookup is by exact name.
        QTest::newRow("separator") << QString(43, '-') << 0;
        QTest::newRow("empty selection") << "" << 0;
        QTest::newRow("case counts") << "salmos" << 0;
        QTest::newRow("accent counts") << "I Coríntios" << 0;
    }
    void chapterEntries() {
        QFETCH(QString, book);
        QFETCH(int, entries);
        // The UTF-8 test name is converted to cp1252 before the lookup.
        const auto list = scripture::chapterEntries(cp1252::fromUtf8(book.toStdString()));
        QCOMPARE(int(list.size()), entries);
        for (int i = 0; i < entries; ++i) QCOMPARE(list[size_t(i)], std::to_string(i));
    }

    void labelsAndCaptions() {
        // Chapter 0 shows as a label word instead of a number. The caption joins book and label
        // with two spaces.
        QCOMPARE(u(chapterLabel("0")), QString("Comentários"));
        QCOMPARE(u(chapterLabel("12")), QString("12"));
        QCOMPARE(u(chapterCaption(w("Gênesis"), "0")), QString("Gênesis  Comentários"));
        QCOMPARE(u(chapterCaption(w("Gênesis"), "1")), QString("Gênesis  1"));
    }
};

QTEST_APPLESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
