/*
 * Checks the converter that turns the translators' marked-up book sources into verse lists and
 * then writes the whole Bible in one page layout. parseBook yields chapters, looked up by chapter
 * number, each a list of verse strings, plus a list of problems. The tests cover how wrapped
 * pieces are joined, how footnotes, references and supplied-word markers are removed, which known
 * slips are mended and which are reported. apparatusIn flags notes left inside a verse, and
 * parseBook refuses the same verses. writeBiblia is checked both for its output and for text the
 * layout cannot hold, and sourceStems for the list of source files.
 */
#include <QtTest>

#include "BibliaSource.h"
#include "TestText.h"

using namespace bibliagen;

namespace {

// Source in the translators' layout, with each feature the converter handles.
const char* kSalmos =
    "\xEF\xBB\xBF\\name-long\nLivro dos Salmos\n\\*name-long\n"
    "\\abbreviation\nSl\n\\*abbreviation\n"
    "\\v Sl.1.1\nBem-aventurado o homem que não anda \nna companhia dos maus;\n"
    "\\v Sl.1.2\nantes, tem seu prazer\n\\fn\nOu: “deleite”\n\\key\nprazer\n\\*key\n\\ref\nSl 119.16\n\\*ref\n\\*fn\n"
    " na Lei do SENHOR.\n"
    "\\psalm-title\nSalmo de Davi, \nquando fugia.\n\\*psalm-title\n"
    "\\v Sl.2.1\nSENHOR, como \n\\added\nse têm\n\\*added\n multiplicado meus adversários\n\\*added\n!\n"
    "\\v Sl.2.2\nE Pedro lhe disse: “eu não \n\\added\nacharei\n\\*added”.\n"
    "\\v Sl.2.3\nlevantaram\n\\added\n\\*added\n-lhe a mão\nsobre\nele , e ( disse ele ) partiu ...\n";

// Verses 1 to 17 are filler. Verse 18 carries a second sentence, starting "Porém", that has no
// marker of its own, and no marker for verse 19 exists; the parser is expected to split that
// sentence off as verse 19.
std::string marcosFive() {
    std::string src = "\\abbreviation\nMc\n\\*abbreviation\n";
    for (int v = 1; v <= 17; ++v) src += "\\v Mc.5." + std::to_string(v) + "\nverso\n";
    return src + "\\v Mc.5.18\nE quando ele entrava no barco.\nPorém \nJesus não lhe permitiu.\n"
                 "\\v Mc.5.20\nE foi embora.\n";
}

}  // namespace

class TstBibliagen : public QObject {
    Q_OBJECT
private slots:
    // The rows expect a space between words only when neither side has one already. A piece that
    // starts with punctuation, a closing quote or a pronoun's hyphen joins with no space, and a
    // spaced dash keeps its space.
    void joiningPieces_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("after");
        QTest::newRow("wrapped without a space") << "todas as" << "carruagens" << "todas as carruagens";
        QTest::newRow("space already there") << "para " << "que" << "para que";
        QTest::newRow("leading space") << "expansão" << " no meio" << "expansão no meio";
        QTest::newRow("comma") << "Xeol" << "," << "Xeol,";
        QTest::newRow("closing quote") << "acharei" << "”." << "acharei”.";
        QTest::newRow("pronoun") << "levantaram" << "-lhe" << "levantaram-lhe";
        QTest::newRow("dash with space") << "olhos" << "- Para" << "olhos - Para";
        // An empty text takes the piece as it is, with no leading space.
        QTest::newRow("first piece") << "" << "E disse" << "E disse";
    }
    void joiningPieces() {
        QFETCH(QString, before);
        QFETCH(QString, piece);
        QFETCH(QString, after);
        std::string text = before.toStdString();
        // appendPiece changes text in place, and the comparison is made on that result.
        appendPiece(text, piece.toStdString());
        QCOMPARE(QString::fromStdString(text), after);
    }

    void parsesAPsalmBook() {
        const ParsedBook b = parseBook(kSalmos);
        // The name and abbreviation header blocks are not counted as slips.
        QVERIFY(b.problems.empty());
        // The lookups at(1) and at(2) on a size of 2 show that chapters are keyed by chapter
        // number, not by position.
        QCOMPARE(int(b.chapters.size()), 2);
        const auto& c1 = b.chapters.at(1);
        const auto& c2 = b.chapters.at(2);
        QCOMPARE(int(c1.size()), 2);
        // The trailing space and the line break of the wrap become a single space.
        QCOMPARE(QString::fromStdString(c1[0]), QString("Bem-aventurado o homem que não anda na companhia dos maus;"));
        // The footnote goes with its key word and reference.
        QCOMPARE(QString::fromStdString(c1[1]), QString("antes, tem seu prazer na Lei do SENHOR."));
        // The psalm's title opens verse 1; supplied words stay as plain words.
        QCOMPARE(QString::fromStdString(c2[0]),
                 QString("Salmo de Davi, quando fugia. SENHOR, como se têm multiplicado meus adversários!"));
        // The supplied-word marker closes right before the quote, and no space is put in between.
        QCOMPARE(QString::fromStdString(c2[1]), QString("E Pedro lhe disse: “eu não acharei”."));
        // Spaces before punctuation and inside parentheses go; an ellipsis keeps its space.
        QCOMPARE(QString::fromStdString(c2[2]), QString("levantaram-lhe a mão sobre ele, e (disse ele) partiu ..."));
    }

    void mendsTheMissingVerseMarker() {
        const ParsedBook b = parseBook(marcosFive());
        QVERIFY(b.problems.empty());
        const auto& v = b.chapters.at(5);
        // Verses 1 to 18, the mended 19 and verse 20 make 20 entries; the last three are checked
        // from the end.
        QCOMPARE(int(v.size()), 20);
        QCOMPARE(QString::fromStdString(v.back()), QString("E foi embora."));
        QCOMPARE(QString::fromStdString(v[v.size() - 2]), QString("Porém Jesus não lhe permitiu."));
        QCOMPARE(QString::fromStdString(v[v.size() - 3]), QString("E quando ele entrava no barco."));
    }

    void reportsSlipsItCannotMend_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("secondVerse");
        QTest::newRow("a verse skipped") << "\\v Gn.1.1\na\n\\v Gn.1.3\nb\n" << "b";
        QTest::newRow("a footnote left open") << "\\v Gn.1.1\na\n\\fn\nnota\n\\v Gn.1.2\nb\n" << "b";
        QTest::newRow("a footnote opened twice") << "\\v Gn.1.1\na\n\\fn\nx\n\\fn\ny\n\\*fn\n\\v Gn.1.2\nb\n" << "b";
    }
    // Each row holds one slip, so exactly one problem is expected, and parsing still goes on to
    // the next verse.
    void reportsSlipsItCannotMend() {
        QFETCH(QString, source);
        QFETCH(QString, secondVerse);
        const ParsedBook b = parseBook(source.toStdString());
        QCOMPARE(int(b.problems.size()), 1);
        // Nothing of an open block leaks into the next verse.
        QCOMPARE(QString::fromStdString(b.chapters.at(1).at(1)), secondVerse);
    }

    // Both verses lose their \ref block and the space before it. The text after the second block
    // starts with '.' and joins with no space.
    void dropsCrossReferenceBlocks() {
        const ParsedBook b = parseBook(
            "\\v Mt.1.1\n“Deus conosco”. \n\\ref\nIsaías 7:14 \n\\*ref\n"
            "\\v Mt.1.2\nEstá escrito: ‘E todos serão ensinados’\n\\ref\nIsaías 54:13\n\\*ref\n. Portanto vem.\n");
        QVERIFY(b.problems.empty());
        QCOMPARE(QString::fromStdString(b.chapters.at(1).at(0)), QString("“Deus conosco”."));
        QCOMPARE(QString::fromStdString(b.chapters.at(1).at(1)), QString("Está escrito: ‘E todos serão ensinados’. Portanto vem."));
    }

    // The footnote's alternatives appear as a stray line after \*fn. The expected verse shows that
    // line removed and "temos" joined to " paz".
    void mendsFootnoteTextOutsideItsMarkers() {
        const char* src = "\\abbreviation\nRm\n\\*abbreviation\n"
                          "\\v Rm.5.1\nPortanto, justificados pela fé, \ntemos\n\\fn\nN4: tenhamos\n\\*fn\n"
                          "RP, TR, NA e SBL: temos\n paz com Deus.\n";
        const ParsedBook b = parseBook(src);
        QVERIFY(b.problems.empty());
        QCOMPARE(QString::fromStdString(b.chapters.at(5).at(0)), QString("Portanto, justificados pela fé, temos paz com Deus."));
        // Once the translators mend it themselves, the build says so.
        const ParsedBook mended = parseBook("\\abbreviation\nRm\n\\*abbreviation\n\\v Rm.5.1\ntemos paz com Deus.\n");
        QCOMPARE(int(mended.problems.size()), 1);
    }

    void showsANoteForAnUntranslatedVerse() {
        std::string src = "\\abbreviation\nAt\n\\*abbreviation\n";
        // Chapter 28 gets 28 filler verses so that verse 29 is the one holding only a footnote.
        // Index 28 below is that verse, counted from zero.
        for (int v = 1; v <= 28; ++v) src += "\\v At.28." + std::to_string(v) + "\nverso\n";
        const ParsedBook b = parseBook(src + "\\v At.28.29\n\\fn\nN4 não contém todo o versículo 29\n\\*fn\n"
                                             "\\v At.28.30\nE Paulo\n");
        QVERIFY(b.problems.empty());
        // The footnote-only verse is replaced by untranslatedVerseNote(). The note must itself
        // pass apparatusIn, or the converter would flag its own text.
        QCOMPARE(b.chapters.at(28).at(28), untranslatedVerseNote());
        QVERIFY(apparatusIn(untranslatedVerseNote()).empty());
        // Any other verse with nothing but a footnote is a slip.
        QCOMPARE(int(parseBook("\\v Gn.1.1\n\\fn\nRP: e disse\n\\*fn\n\\v Gn.1.2\nb\n").problems.size()), 1);
    }

    void findsApparatusLeftInAVerse_data() {
        QTest::addColumn<QString>("verse");
        QTest::addColumn<bool>("clean");
        QTest::newRow("plain") << "E disse Deus: Haja luz; e houve luz." << true;
        // The clean rows guard against false hits: upper-case words of the text, and "Ou:" at a
        // question or at the start of a verse, are not apparatus.
        QTest::newRow("capitals of the text") << "Senhor DEUS, EU SOU O QUE SOU; REI DOS JUDEUS." << true;
        QTest::newRow("a question starting with Ou") << "Trazei-me algo? Ou: Dai presente a mim?" << true;
        QTest::newRow("Ou at the start") << "Ou: Livrai-me da mão do opressor?" << true;
        QTest::newRow("reference tail") << "“Deus conosco”. Isaías 7:14" << false;
        QTest::newRow("two references") << "pedra alguma’”. Salmos 91:11,12" << false;
        QTest::newRow("sigla list") << "temos RP, TR, NA e SBL: temos paz" << false;
        QTest::newRow("one siglum") << "e disse SBL que" << false;
        QTest::newRow("siglum with a digit") << "N4 não contém todo o versículo" << false;
        QTest::newRow("closing marker without backslash") << "E Jesus *added, olhando" << false;
        QTest::newRow("marker") << "antes \\fn nota" << false;
        QTest::newRow("brace") << "tua fala é semelhante }”." << false;
        QTest::newRow("brackets") << "[nota dos tradutores]" << false;
        QTest::newRow("alternative rendering") << "o que é completo, Ou: perfeito então" << false;
        QTest::newRow("literal rendering") << "nem saídas Lit. “saídas”" << false;
    }
    void findsApparatusLeftInAVerse() {
        QFETCH(QString, verse);
        QFETCH(bool, clean);
        const std::string what = apparatusIn(verse.toStdString());
        // apparatusIn returns what it found, or an empty string; the found text serves as the
        // failure message.
        QVERIFY2(what.empty() == clean, what.c_str());
        // The converter refuses such a verse.
        const ParsedBook b = parseBook("\\v Gn.1.1\n" + verse.toStdString() + "\n");
        QCOMPARE(b.problems.empty(), clean);
    }

    void writesTheLayout() {
        // The fields are name, introduction, and then a map from chapter number to its list of
        // verses.
        BookPages rute{w("Rute"), "Introdução\n\nEsboço\n", {{1, {"Nos dias", "Elimeleque"}}, {2, {"Boaz"}}}};
        std::string out, error;
        // out receives the file text and error a message; a false return means refusal.
        QVERIFY(writeBiblia({rute}, &out, &error));
        // Verses are numbered from 1 in list order and lines end in CR LF. The book closes with
        // "#" and the key of the chapter after the last one, here 3.
        QCOMPARE(u(out), QString(">Rute [0]\r\nIntrodução\r\n\r\nEsboço\r\n"
                                 ">Rute [1]\r\n1 Nos dias\r\n2 Elimeleque\r\n"
                                 ">Rute [2]\r\n1 Boaz\r\n#>Rute [3]\r\n"));
    }

    void refusesTextTheLayoutCannotHold_data() {
        QTest::addColumn<QString>("introduction");
        QTest::addColumn<QString>("verse");
        // "#" and ">" begin the layout's markers, as in "#>Rute [3]" above. A character outside
        // Windows-1252 cannot be written at all.
        QTest::newRow("# in a verse") << "Intro" << "um # dois";
        QTest::newRow("> in a verse") << "Intro" << "a > b";
        QTest::newRow("> in the introduction") << "a >Rute [1]" << "ok";
        QTest::newRow("outside Windows-1252") << "Intro" << "seta →";
    }
    void refusesTextTheLayoutCannotHold() {
        QFETCH(QString, introduction);
        QFETCH(QString, verse);
        BookPages b{w("Rute"), introduction.toStdString(), {{1, {verse.toStdString()}}}};
        std::string out, error;
        QVERIFY(!writeBiblia({b}, &out, &error));
        QVERIFY(!error.empty());
    }

    void knowsEverySourceFile() {
        // The expected count is 66 stems. Indexes 17 and 42 hold two stems where one is the start
        // of the other, and each keeps its own place.
        QCOMPARE(int(sourceStems().size()), 66);
        QCOMPARE(QString::fromStdString(sourceStems().front()), QString("gen"));
        QCOMPARE(QString::fromStdString(sourceStems()[17]), QString("jo"));
        QCOMPARE(QString::fromStdString(sourceStems()[42]), QString("joao"));
        QCOMPARE(QString::fromStdString(sourceStems().back()), QString("apo"));
    }
};

QTEST_APPLESS_MAIN(TstBibliagen)
#include "tst_bibliagen.moc"
