/*
 * Checks two textspan helpers on UTF-16 text. textSpanAt returns the stretch of text around a
 * position, bounded by CR or by the given left and right delimiters. offerPointedWord trims a
 * pointed word and says whether it may be searched. Positions are found in the fixed chapter view
 * kText as the last occurrence of a snippet plus an offset. Results are converted back to QString
 * for comparison.
 */
#include <QtTest>

#include "core/TextSpan.h"

namespace {

// These two conversions let the library take UTF-16 while results are compared as QString.
std::u16string s16(const QString& s) { return s.toStdU16String(); }
QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Two lines of a chapter view after its heading.
const QString kText = "  \r\nGênesis  1  \r\n\r\n1 No princípio criou Deus os céus, e a terra.\r\n2 E a terra";

}  // namespace

class TstTextSpan : public QObject {
    Q_OBJECT
private slots:
    // The rows expect the span to be built around the character just before k. If that character
    // is a CR or a delimiter, the span is empty. Otherwise it runs left to the nearest CR or
    // delimiter, keeping an LF, and right to the next one or to the end.
    void spans_data() {
        QTest::addColumn<QString>("under");   // the text under the pointer starts here
        QTest::addColumn<int>("offset");      // ... this many characters further on
        QTest::addColumn<bool>("words");      // spaces delimit as well
        QTest::addColumn<QString>("expected");
        QTest::newRow("a line keeps the LF before it") << "1 No" << 3 << false
                                                      << "\n1 No princípio criou Deus os céus, e a terra.";
        QTest::newRow("the last line runs to the end") << "2 E a" << 2 << false << "\n2 E a terra";
        QTest::newRow("the heading line") << "Gênesis" << 3 << false << "\nGênesis  1  ";
        QTest::newRow("the empty line after the heading") << "\r\n1 No" << 1 << false << "";
        QTest::newRow("a word from its second letter") << "princípio" << 1 << true << "princípio";
        QTest::newRow("a word from its last letter") << "princípio" << 8 << true << "princípio";
        QTest::newRow("the first letter gives nothing") << "princípio" << 0 << true << "";
        QTest::newRow("a word keeps its comma") << "céus," << 3 << true << "céus,";
        QTest::newRow("the verse number at the line start") << "1 No" << 1 << true << "\n1";
        QTest::newRow("the last word of the view") << "terra" << 4 << true << "terra";
    }
    void spans() {
        QFETCH(QString, under);
        QFETCH(int, offset);
        QFETCH(bool, words);
        QFETCH(QString, expected);
        // lastIndexOf takes the final match, so "terra" lands on the view's last word and not on
        // the "terra." in verse 1.
        const int k = int(kText.lastIndexOf(under)) + offset;
        // The same delimiter bounds both sides, or neither side when words is false.
        const std::optional<char16_t> delimiter = words ? std::optional<char16_t>(u' ') : std::nullopt;
        QCOMPARE(q(textspan::textSpanAt(s16(kText), k, delimiter, delimiter)), expected);
    }

    void theEdgesOfTheView() {
        // At k = 0 there is no character before the position, so the span is empty. At k = 1 it is
        // the two leading spaces, which end at the first CR.
        QCOMPARE(q(textspan::textSpanAt(s16(kText), 0, std::nullopt, std::nullopt)), QString());  // the first character
        QCOMPARE(q(textspan::textSpanAt(s16(kText), 1, std::nullopt, std::nullopt)), QString("  "));
        // A negative position and an empty text both give an empty span.
        QCOMPARE(q(textspan::textSpanAt(s16(kText), -1, std::nullopt, std::nullopt)), QString());
        QCOMPARE(q(textspan::textSpanAt(u"", 3, std::nullopt, std::nullopt)), QString());
    }

    // The rows expect the word to be cut at its first stop mark: . , ? ! : ; ' or a closing
    // parenthesis. So ".Deus" offers nothing. Search is disabled only when the word as given is
    // empty or one letter; a cut that leaves one letter or nothing still enables it.
    void wordsOffered_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("full stop") << "terra." << "terra" << true;
        QTest::newRow("comma") << "céus," << "céus" << true;
        QTest::newRow("question mark") << "vós?" << "vós" << true;
        QTest::newRow("exclamation") << "Deus!" << "Deus" << true;
        QTest::newRow("colon and semicolon") << "disse:" << "disse" << true;
        QTest::newRow("parentheses") << "(Selá)" << "(Selá" << true;
        QTest::newRow("apostrophe") << "Comerás'" << "Comerás" << true;
        QTest::newRow("quotation marks stay") << "“Vai" << "“Vai" << true;
        QTest::newRow("hyphen stays") << "bem-aventurado;" << "bem-aventurado" << true;
        QTest::newRow("one letter") << "e" << "" << false;
        QTest::newRow("nothing") << "" << "" << false;
        QTest::newRow("two full stops") << ".." << "" << true;
        QTest::newRow("starts with a stop") << ".Deus" << "" << true;
        QTest::newRow("the cut can leave one letter") << "a," << "a" << true;
    }
    void wordsOffered() {
        QFETCH(QString, word);
        QFETCH(QString, offered);
        QFETCH(bool, enabled);
        const auto offer = textspan::offerPointedWord(s16(word));
        QCOMPARE(q(offer.word), offered);
        QCOMPARE(offer.searchEnabled, enabled);
    }
};

QTEST_APPLESS_MAIN(TstTextSpan)
#include "tst_textspan.moc"
