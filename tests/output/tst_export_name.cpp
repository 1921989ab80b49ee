// Export file names made from window captions, hostile ones included.

#include <QtTest>

#include "output/ExportName.h"

// Lets the data columns below hold std::string, which QTest keeps in a QVariant and QFETCH takes
// back out.
Q_DECLARE_METATYPE(std::string)

class TstExportName : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a caption with the whole expected name, ".rtf" included, so one row checks
    // both the cleaning and the added extension.
    void names_data() {
        QTest::addColumn<std::string>("caption");
        QTest::addColumn<std::string>("name");
        // Captions the program makes stay as they read.
        QTest::newRow("chapter") << std::string("Gênesis  1") << std::string("Gênesis  1.rtf");
        QTest::newRow("introduction") << std::string("Gênesis  Comentários") << std::string("Gênesis  Comentários.rtf");
        QTest::newRow("empty search") << std::string("Pesquisar") << std::string("Pesquisar.rtf");
        // The colon stays: only path separators, leading dots and unwanted characters are
        // replaced, not every character some systems forbid.
        QTest::newRow("search keeps its colon") << std::string("Pesq: amor") << std::string("Pesq: amor.rtf");
        QTest::newRow("maps") << std::string("Mapas") << std::string("Mapas.rtf");
        QTest::newRow("dots inside stay") << std::string("Pesq: a.b..c") << std::string("Pesq: a.b..c.rtf");
        QTest::newRow("spaces around stay") << std::string(" a ") << std::string(" a .rtf");
        // Paths.
        QTest::newRow("climbing out") << std::string("../../etc/passwd") << std::string("_.._etc_passwd.rtf");
        QTest::newRow("absolute path") << std::string("/etc/passwd") << std::string("_etc_passwd.rtf");
        QTest::newRow("backslashes") << std::string("Pesq: ..\\..\\x") << std::string("Pesq: .._.._x.rtf");
        // A caption of nothing but dots leaves no name, so the stem "Texto" is used, as for the
        // empty caption below.
        QTest::newRow("dot") << std::string(".") << std::string("Texto.rtf");
        QTest::newRow("dot dot") << std::string("..") << std::string("Texto.rtf");
        QTest::newRow("hidden file") << std::string(".bashrc") << std::string("bashrc.rtf");
        QTest::newRow("dots then a slash") << std::string("../x") << std::string("_x.rtf");
        QTest::newRow("home") << std::string("~/x") << std::string("~_x.rtf");
        // Characters a name should not hold.
        QTest::newRow("NUL") << std::string("a\0b", 3) << std::string("a_b.rtf");
        // CR and LF are two characters and each gives its own underscore.
        QTest::newRow("line breaks and tab") << std::string("a\r\nb\tc") << std::string("a__b_c.rtf");
        QTest::newRow("escape and DEL") << std::string("a\x1b[31m\x7f") << std::string("a_[31m_.rtf");
        // These two bytes form one character and give one underscore, so characters are judged
        // after UTF-8 decoding.
        QTest::newRow("C1 control") << std::string("a\xc2\x85" "b") << std::string("a_b.rtf");
        QTest::newRow("right-to-left override") << std::string("Pesq: \u202Eftr.exe")
                                                << std::string("Pesq: _ftr.exe.rtf");
        QTest::newRow("isolate and marks") << std::string("\u2066a\u200Fb\u2028") << std::string("_a_b_.rtf");
        // An invalid byte becomes U+FFFD, the replacement character, not an underscore.
        QTest::newRow("malformed UTF-8") << std::string("a\xff" "b") << std::string("a\uFFFDb.rtf");
        QTest::newRow("other scripts stay") << std::string("Pesq: ἀγάπη אהבה 愛")
                                            << std::string("Pesq: ἀγάπη אהבה 愛.rtf");
        // Nothing left.
        QTest::newRow("empty") << std::string() << std::string("Texto.rtf");
        // Spaces only count as nothing when deciding whether a name is left; " a " above keeps
        // them.
        QTest::newRow("only spaces") << std::string("   ") << std::string("Texto.rtf");
        // Names other systems keep for devices.
        QTest::newRow("CON") << std::string("CON") << std::string("_CON.rtf");
        QTest::newRow("nul with an extension") << std::string("nul.txt") << std::string("_nul.txt.rtf");
        QTest::newRow("COM1") << std::string("com1 ") << std::string("_com1 .rtf");
        QTest::newRow("LPT9") << std::string("LPT9") << std::string("_LPT9.rtf");
        // A zero after COM is not matched, nor is a longer word that begins with a device name.
        QTest::newRow("COM0 is a name") << std::string("COM0") << std::string("COM0.rtf");
        QTest::newRow("CONSOLE is a name") << std::string("CONSOLE") << std::string("CONSOLE.rtf");
    }
    void names() {
        QFETCH(std::string, caption);
        QFETCH(std::string, name);
        QCOMPARE(output::exportFileName(caption), name);
    }

    // Long captions are cut on a character's boundary, to a length that the
    // file and its temporary companion both fit.
    void longCaptions_data() {
        QTest::addColumn<std::string>("unit");
        QTest::newRow("ASCII") << std::string("a");
        QTest::newRow("two bytes") << std::string("ç");
        QTest::newRow("three bytes") << std::string("愛");
        QTest::newRow("four bytes") << std::string("😀");
    }
    // Each unit is one character of one to four bytes, repeated far past any limit, so the cut
    // lands inside a run of equal characters.
    void longCaptions() {
        QFETCH(std::string, unit);
        std::string caption = "Pesq: ";
        while (caption.size() < 1000) caption += unit;
        const std::string name = output::exportFileName(caption);
        QVERIFY(name.ends_with(".rtf"));
        const std::string stem = name.substr(0, name.size() - 4);
        QVERIFY(stem.size() <= output::kMaxNameBytes);
        // With the line above, the stem may fall short of kMaxNameBytes by less than one
        // character: with the four-byte unit up to three bytes short, never four.
        QVERIFY(stem.size() > output::kMaxNameBytes - unit.size());
        QVERIFY(caption.starts_with(stem));  // whole characters only
        QVERIFY(name.size() + 7 <= 143);
    }
};

// No widgets are built, so the tests run without a QApplication.
QTEST_APPLESS_MAIN(TstExportName)
#include "tst_export_name.moc"
