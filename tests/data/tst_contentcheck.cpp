// The content checks on small texts: references, names and headwords.

#include <QtTest>

#include "BibleText.h"
#include "Dicionario.h"
#include "Headwords.h"
#include "Names.h"
#include "Pagina.h"
#include "References.h"
#include "TestText.h"

using namespace contentcheck;

namespace {

// Gênesis with two chapters (3 and 2 verses), Judas with one chapter of 25
// verses and Salmos with 150 psalms of 6 verses: enough for every form.
std::string smallBible(const std::vector<std::string>& genesisVerses = {"a", "b", "c"}) {
    // Builds a Bible text with keys ">Book [n]" on their own lines, an introduction as chapter 0,
    // numbered verse lines, and "#" before the key one past a book's last chapter. Gênesis chapter
    // 1 takes its verses from the argument (three by default), chapter 2 has two, and chapters 3
    // to 50 have one each.
    std::string t = w(">Gênesis [0]\r\nIntrodução\r\n>Gênesis [1]\r\n");
    // Verse i of the list is numbered i + 1.
    for (size_t i = 0; i < genesisVerses.size(); ++i)
        t += std::to_string(i + 1) + " " + w(genesisVerses[i].c_str()) + "\r\n";
    t += w(">Gênesis [2]\r\n1 d\r\n2 e\r\n");
    for (int c = 3; c <= 50; ++c) t += w(">Gênesis [") + std::to_string(c) + "]\r\n1 x\r\n";
    t += w("#>Gênesis [51]\r\n");
    t += ">Salmos [0]\r\nIntro\r\n";
    for (int c = 1; c <= 150; ++c) {
        t += ">Salmos [" + std::to_string(c) + "]\r\n";
        for (int v = 1; v <= 6; ++v) t += std::to_string(v) + " s\r\n";
    }
    t += "#>Salmos [151]\r\n>Judas [0]\r\nIntro\r\n>Judas [1]\r\n";
    for (int v = 1; v <= 25; ++v) t += std::to_string(v) + " j\r\n";
    return t + "#>Judas [2]\r\n";
}

QStringList texts(const std::vector<std::string>& list) {
    QStringList out;
    // Each string is read as UTF-8, so lists of results compare directly with QCOMPARE.
    for (const auto& s : list) out << QString::fromStdString(s);
    return out;
}

}  // namespace

class TstContentCheck : public QObject {
    Q_OBJECT
private slots:
    void readsTheBibleText() {
        const BibleText bible(smallBible());
        // bookIndex is the position in the catalogue, with Gênesis first.
        const int gn = BibleText::bookIndex("Gênesis");
        QCOMPARE(gn, 0);
        QCOMPARE(bible.chapters(gn), 50);
        QCOMPARE(bible.verses(gn, 1), 3);
        QCOMPARE(bible.verses(gn, 2), 2);
        // verses gives 0 both for a chapter past the end and for a book the text lacks.
        QCOMPARE(bible.verses(gn, 51), 0);
        QCOMPARE(bible.verses(BibleText::bookIndex("Judas"), 1), 25);
        QCOMPARE(bible.verses(BibleText::bookIndex("Êxodo"), 1), 0);  // not in this text
    }

    // A reference is an abbreviation or a name followed by a number. It may be a range with a
    // hyphen or an en dash. A further chapter.verse after ';' is kept as its own piece, and so is
    // a verse after ','. A match inside a word does not count, and "1Jo" is taken whole, not as
    // "Jo". With ownBook set, bare numbers and outline lines like "Capítulo 3:" count, but "(3)"
    // alone does not.
    void findsReferences_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ownBook");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("verse") << "a fé (Gn 1.2)." << -1 << QStringList{"Gn 1.2"};
        QTest::newRow("range and more of the book") << "(Gn 1.1-3; 2.2)" << -1 << QStringList{"Gn 1.1-3", "2.2"};
        QTest::newRow("across chapters, en dash") << "Gn 1.2–2.1 e Sl 119" << -1 << QStringList{"Gn 1.2–2.1", "Sl 119"};
        QTest::newRow("verses after a comma") << "Gn 1.1,3" << -1 << QStringList{"Gn 1.1", ",3"};
        QTest::newRow("chapters") << "Gn 1–2; Sl 3" << -1 << QStringList{"Gn 1–2", "Sl 3"};
        QTest::newRow("book of one chapter") << "Jd 14 e Jd 1.25" << -1 << QStringList{"Jd 14", "Jd 1.25"};
        QTest::newRow("book's name") << "Gênesis 2.1 e Salmo 23" << -1 << QStringList{"Gênesis 2.1", "Salmo 23"};
        QTest::newRow("longest abbreviation") << "1Jo 2.1 e Jo 3.16" << -1 << QStringList{"1Jo 2.1", "Jo 3.16"};
        QTest::newRow("no number, no reference") << "Gn e Jo falam" << -1 << QStringList{};
        QTest::newRow("inside a word") << "Agn 1.1, sGn 2" << -1 << QStringList{};
        QTest::newRow("bare, in its own introduction") << "o começo (1.1; 2.2) e (3)" << 0 << QStringList{"1.1", "2.2"};
        QTest::newRow("bare, elsewhere") << "o começo (1.1)" << -1 << QStringList{};
        QTest::newRow("outline") << "Capítulos 1–2: a criação.\nCapítulo 3: a queda." << 0 << QStringList{"1–2", "3"};
    }
    void findsReferences() {
        QFETCH(QString, text);
        QFETCH(int, ownBook);
        QFETCH(QStringList, found);
        QStringList got;
        // Only each reference's text is compared, in the order found.
        for (const Reference& r : findReferences(text.toStdString(), ownBook)) got << QString::fromStdString(r.text);
        QCOMPARE(got, found);
    }

    // Missing references are reported in full form. "3.2" after Gn becomes "Gn 3.2", "Gênesis 51"
    // becomes "Gn 51", and "Gn 2.1,3" becomes "Gn 2.3". "Jd 26" becomes "Jd 1.26", since Judas has
    // one chapter here. "Os" reads as a book abbreviation, so the number in that prose is reported
    // too.
    void checksThatReferencesExist_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("all there") << "Gn 1.1-3; 2.2; Gn 1.2–2.1; Gn 50; Jd 25; Sl 150.6" << QStringList{};
        QTest::newRow("verse past the end") << "Gn 1.4 e Gn 2.1" << QStringList{"Gn 1.4"};
        QTest::newRow("chapter past the end") << "Gn 51.1 e Gênesis 51" << QStringList{"Gn 51.1", "Gn 51"};
        QTest::newRow("range past the end") << "Gn 1.2-4" << QStringList{"Gn 1.2-4"};
        QTest::newRow("backwards range") << "Gn 2.1–1.3" << QStringList{"Gn 2.1–1.3"};
        QTest::newRow("in the same book") << "Gn 1.1; 3.2" << QStringList{"Gn 3.2"};
        QTest::newRow("one-chapter book") << "Jd 26" << QStringList{"Jd 1.26"};
        QTest::newRow("verse after a comma") << "Gn 2.1,3" << QStringList{"Gn 2.3"};
        QTest::newRow("prose that looks like one") << "Os 603.550 homens" << QStringList{"Os 603.550"};
        QTest::newRow("book missing from the text") << "Êx 1.1" << QStringList{"Êx 1.1"};
    }
    void checksThatReferencesExist() {
        QFETCH(QString, text);
        QFETCH(QStringList, missing);
        const BibleText bible(smallBible());
        // Called without ownBook, so bare references are not looked for.
        QCOMPARE(texts(missingReferences(text.toStdString(), bible)), missing);
    }

    // A capitalised word counts as a name when it sits inside a sentence, or anywhere if the text
    // never writes it in lower case. Words written all in capitals never count. A sentence may
    // start at the verse start, after '.' or ':', or after an opening quotation mark.
    void countsNames() {
        const BibleText bible(smallBible({
            "E Gileade gerou. Gileade habitou em Gileade.",  // never small: every one counts
            "Josué filho de Num, e num dia de festa. Num momento o SENHOR falou.",
            "Disse Deus: Haja luz; e disse o deus dos sidônios que haja ai de Ai, “Ai” de Betel.",
        }));
        const auto counts = nameCounts(bible);
        QCOMPARE(counts.at(w("Gileade")), 3);
        QCOMPARE(counts.at(w("Josué")), 1);
        QCOMPARE(counts.at(w("Num")), 1);   // "num" is also a word: only the one inside a sentence
        QCOMPARE(counts.at(w("Deus")), 1);  // "deus" too; "Disse" opens the verse
        QCOMPARE(counts.at(w("Ai")), 1);    // "ai" too; after “ it may begin a sentence
        QCOMPARE(counts.at(w("Betel")), 1);
        QVERIFY(!counts.count(w("SENHOR")));  // all in capitals
        QVERIFY(!counts.count(w("Haja")));    // after ":"
        QVERIFY(!counts.count(w("Disse")));   // "disse" also small, never inside a sentence
    }

    void findsNamesWithoutEntries() {
        const std::map<std::string, int> counts = {
            {w("Gileade"), 118}, {w("Abrão"), 60}, {w("Deus"), 4000}, {w("Vermelho"), 26},
            {w("Sidom"), 36},    {w("Lia"), 19},   {w("Cordeiro"), 29}};
        // In the not-names list, '#' starts a comment and blank lines are skipped. Plain lines go
        // to words, so only Deus and Cordeiro land there. "Vermelho = Mar Vermelho" points a name
        // at a headword instead.
        const NotNames notNames = parseNotNames("# títulos\nDeus\nCordeiro  # do Apocalipse\n\nVermelho = Mar Vermelho\nSidom = Sídon\n");
        QCOMPARE(int(notNames.words.size()), 2);
        const std::set<std::string> headwords = {w("Abrão"), w("Mar Vermelho")};
        QStringList got;
        // Vermelho is covered through its mapping to the existing headword Mar Vermelho, and Abrão
        // by its own headword. Deus and Cordeiro are not names.
        for (const Uncovered& x : uncoveredNames(counts, headwords, notNames))
            got << u(x.name) + " " + QString::number(x.count);
        // Lia is named fewer than 20 times; Sidom is covered by no headword that exists.
        QCOMPARE(got, (QStringList{"Gileade 118", "Sidom 36"}));
    }

    // A headword passes if the text uses it in any case or as a plural, e.g. "serafins" or
    // "GILEADE". Otherwise it passes only if the entry quotes a form the text uses, in the same
    // sentence that names the translation, or says the word does not appear in the Bible.
    void headwordSpeaksTheReadersBible_data() {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("ok");
        QTest::newRow("used by the text") << "Gileade" << "Região a leste do Jordão." << true;
        QTest::newRow("used, any case, plural") << "Serafim" << "Ser celestial." << true;
        QTest::newRow("another translation's spelling") << "Gedeão" << "Juiz de Israel." << false;
        QTest::newRow("says the spelling") << "Gedeão" << "Juiz. Na Bíblia Livre, “Gileade”." << true;
        QTest::newRow("quotes a form the text lacks") << "Gedeão" << "Juiz. Na Bíblia Livre, “Gedeão”." << false;
        QTest::newRow("quote in another sentence") << "Gedeão" << "Juiz da Bíblia Livre. Era “Gileade”." << false;
        QTest::newRow("a word of theology") << "Trindade" << "Doutrina. A palavra não aparece na Bíblia." << true;
    }
    void headwordSpeaksTheReadersBible() {
        QFETCH(QString, headword);
        QFETCH(QString, entry);
        QFETCH(bool, ok);
        // These verses supply "serafins" and "GILEADE" for the rows above.
        const BibleText bible(smallBible({"Os serafins clamavam.", "E foi a GILEADE.", "c"}));
        const std::string why = headwordProblem(headword.toStdString(), {entry.toStdString()}, bible);
        // An empty reason means the headword passes.
        QVERIFY2(why.empty() == ok, why.c_str());
    }

    void dictionaryBuildRefusesWhatTheChecksFind() {
        const BibleText bible(smallBible({"Gileade e Gileade.", "b", "c"}));
        std::vector<dicgen::Entry> entries = {
            {"Gileade", {"Região (Gn 1.1). Ver Gideão."}},
            {"Gideão", {"Juiz (Gn 1.4). Na Bíblia Livre, “Gileade”. Ver também Gileade."}},
            {"Trindade", {"A palavra não aparece na Bíblia."}},
        };
        // Gn 1.4 does not exist; everything else holds.
        auto problems = dicgen::checkEntries(entries, bible, {}, 2);
        // Only Gn 1.4 is reported, because chapter 1 here has three verses and both "Ver"
        // cross-references point at existing entries.
        QCOMPARE(int(problems.size()), 1);
        QVERIFY(problems[0].find("Gn 1.4") != std::string::npos);
        // A cross-reference to a word with no entry, a headword the text never
        // uses, and a name used twice with no entry once Gileade is gone.
        entries[1].paragraphs = {"Juiz (Gn 1.3). Ver Sansão."};
        // Gideão's text was replaced just above. Erasing Gileade's entry moves Gideão to the
        // front, and the three problems named above follow.
        entries.erase(entries.begin());
        problems = dicgen::checkEntries(entries, bible, {}, 2);
        QCOMPARE(int(problems.size()), 3);
    }

    // LF line ends become CR LF, the existing CR LF is kept and a final CR LF is added. The
    // charset declaration, whatever its case, is rewritten as lowercase windows-1252. u(out) turns
    // the bytes back into text for the comparison.
    void shipsAPageInWindows1252() {
        std::string out, error;
        QVERIFY(pagegen::shipPage("<html>\n<head>\n<META Charset=\"UTF-8\">\n</head>\r\n<p>Êxodo – “é”</p>", &out, &error));
        QCOMPARE(u(out), QString("<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n</head>\r\n<p>Êxodo – “é”</p>\r\n"));
        QVERIFY(out.find("\xCA") != std::string::npos && out.find("\xC3\x8A") == std::string::npos);  // "Ê" is one byte
    }

    // Each row must be refused with a reason: the declaration is missing, repeated or joined by
    // another charset statement, or a character has no Windows-1252 byte.
    void refusesAPageItCannotShip_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("no declaration") << "<p>Olá</p>";
        QTest::newRow("two declarations") << "<meta charset=\"utf-8\"><meta charset=\"utf-8\">";
        QTest::newRow("another charset too") << "<meta charset=\"utf-8\"><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
        QTest::newRow("outside Windows-1252") << "<meta charset=\"utf-8\"><p>→</p>";
    }
    void refusesAPageItCannotShip() {
        QFETCH(QString, page);
        std::string out, error;
        QVERIFY(!pagegen::shipPage(page.toStdString(), &out, &error));
        QVERIFY(!error.empty());
    }

    void shipsAStyleSheetInWindows1252() {
        std::string out, error;
        // A style sheet gets the same line-end treatment but needs no declaration.
        QVERIFY(pagegen::shipStyleSheet("/* Página */\nbody { color: #222; }", &out, &error));
        QCOMPARE(u(out), QString("/* Página */\r\nbody { color: #222; }\r\n"));
        // A charset rule would contradict the page's, and an arrow has no byte.
        QVERIFY(!pagegen::shipStyleSheet("@charset \"utf-8\";\nbody {}", &out, &error));
        QVERIFY(!pagegen::shipStyleSheet("/* → */", &out, &error));
    }
};

QTEST_APPLESS_MAIN(TstContentCheck)
#include "tst_contentcheck.moc"
