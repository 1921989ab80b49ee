// Our own writing across the introductions, the dictionary and the weights-
// and-measures page: references that exist, one style, the same facts, and
// the page shipped as the program's data files are.

#include <QRegularExpression>
#include <QtTest>

#include "BibleText.h"
#include "References.h"
#include "TestText.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

namespace {

// One text to check. where labels it in failure messages. ownBook is the book's index in books(),
// so that bare references in an introduction resolve to its own book.
struct Text {
    QString where;
    QString text;   // UTF-8 decoded
    int ownBook;    // an introduction's book, or -1
};

}  // namespace

class TstContentData : public QObject {
    Q_OBJECT
    std::string biblia_;
    std::vector<Text> texts_;

private slots:
    // The introductions are chapter 0 of each book and are converted with u, as is the dictionary.
    // The weights page source is decoded from UTF-8 by QString::fromStdString.
    void initTestCase() {
        auto biblia = textfile::readAll(ORVALEN_BIBLIA_TXT);
        auto dic = textfile::readAll(ORVALEN_DIC_DAT);
        auto pm = textfile::readAll(ORVALEN_PM_SOURCE);
        QVERIFY(biblia && dic && pm);
        // A copy stays in biblia_ because referencesExist builds its BibleText from it.
        biblia_ = *biblia;
        const scripture::Scripture s(biblia_);
        const auto& list = scripture::books();
        for (size_t b = 0; b < list.size(); ++b) {
            auto page = s.chapterText(list[b].name, 0);
            QVERIFY(page.has_value());
            texts_.push_back({"introdução de " + u(list[b].name), u(*page), int(b)});
        }
        texts_.push_back({"dicionário", u(*dic), -1});
        texts_.push_back({"pm.htm", QString::fromStdString(*pm), -1});
    }

    void referencesExist() {
        const contentcheck::BibleText bible(biblia_);
        int found = 0;
        for (const Text& t : texts_) {
            // Each text is handed over as UTF-8. The first reference not found in the Bible fails
            // the whole test.
            const std::string utf8 = t.text.toStdString();
            found += int(contentcheck::findReferences(utf8, t.ownBook).size());
            const auto missing = contentcheck::missingReferences(utf8, bible, t.ownBook);
            if (!missing.empty()) QFAIL(qPrintable(t.where + ": " + QString::fromStdString(missing.front())));
        }
        // The floor keeps a finder that matches nothing from passing.
        QVERIFY2(found > 3500, qPrintable(QString::number(found)));
    }

    void oneStyle_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("why");
        QTest::newRow("centuries") << R"(\bséculos? \d)" << "centuries in Roman numerals";
        QTest::newRow("numbered books") << R"(\b[123](?: e [123])? (Samuel|Reis|Crônicas|Coríntios|Corintios|Tessalonicenses|Timóteo|Pedro|João|Macabeus)\b)"
                                        << "\"I Crônicas\", not \"1 Crônicas\"";
        QTest::newRow("Corintios") << R"(\bI{1,2} Coríntios\b)" << "the catalogue writes \"I Corintios\"";
        QTest::newRow("Lamentações") << R"(\bLamentações(?! de Jeremias))" << "the catalogue writes \"Lamentações de Jeremias\"";
        QTest::newRow("Cantares") << R"(\bCantares\b)" << "the catalogue writes \"Cântico dos Cânticos\"";
        QTest::newRow("Atos dos Apóstolos") << R"((?<!>)\bAtos dos Apóstolos\b)" << "the catalogue writes \"Atos\" (the dictionary's headword aside)";
    }
    void oneStyle() {
        QFETCH(QString, pattern);
        QFETCH(QString, why);
        const QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY(re.isValid());
        for (const Text& t : texts_) {
            const auto m = re.match(t.text);
            // The message shows 70 characters starting 30 before the match. qMax keeps the start
            // at 0 when the match is nearer the beginning.
            QVERIFY2(!m.hasMatch(), qPrintable(t.where + ": \"" + t.text.mid(qMax(0, int(m.capturedStart()) - 30), 70) + "\" – " + why));
        }
    }

    // The same figure wherever the same fact is told.
    void sameFacts_data() {
        QTest::addColumn<QString>("sentence");  // what a sentence must hold to tell the fact
        QTest::addColumn<QString>("figure");    // the figure it tells
        QTest::addColumn<QString>("expected");
        // [^.]* keeps "templo" and the verb within one sentence. The figure is the three digits
        // before "a.C.".
        QTest::newRow("second temple completed") << R"(templo[^.]*conclu[íi]|conclu[íi][^.]*templo)"
                                                 << R"((?:em|de) (\d{3}) a\.C\.)" << "515";
        // Sentences about the ark carry "300 côvados". The figure is a three-digit length before
        // "m", "metros" or "por".
        QTest::newRow("Noah's ark, length") << R"(arca de Noé[^.]*côvados|300 côvados)" << R"(\b(\d{3}) (?:m|metros|por)\b)" << "133";
    }
    void sameFacts() {
        QFETCH(QString, sentence);
        QFETCH(QString, figure);
        QFETCH(QString, expected);
        const QRegularExpression tells(sentence, QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpression number(figure);
        int told = 0;
        for (const Text& t : texts_) {
            // Splits at whitespace after '.' or ';', at CR LF, and at <p> or <li>, so the HTML
            // page breaks into paragraphs too. The lookbehind keeps the punctuation with its
            // sentence.
            for (const QString& s : t.text.split(QRegularExpression(R"((?<=[.;])\s|\r\n|<p>|<li>)"))) {
                if (!tells.match(s).hasMatch()) continue;
                for (auto it = number.globalMatch(s); it.hasNext();) {
                    const QString n = it.next().captured(1);
                    // In "300 por 50 côvados" the figure pattern also catches 300, which is the
                    // cubits and not the length.
                    if (n == "300") continue;  // the cubits themselves
                    ++told;
                    QVERIFY2(n == expected, qPrintable(t.where + ": " + s));
                }
            }
        }
        // At least two tellings must be found, or there is nothing to agree on.
        QVERIFY2(told >= 2, qPrintable(QString::number(told)));
    }

    // pm.htm ships next to the executable in Windows-1252 with CR LF, and
    // says so; its text is the source's.
    void weightsPageShipsInWindows1252() {
        // The shipped file must be pure Windows-1252 with CR LF line ends and declare that charset
        // exactly once. With CRs dropped and the meta tag swapped, it must match the UTF-8 source.
        auto shipped = textfile::readAll(ORVALEN_PM_HTM);
        auto source = textfile::readAll(ORVALEN_PM_SOURCE);
        QVERIFY(shipped && source);
        const std::string& page = *shipped;
        for (size_t i = 0; i < page.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(page[i]);
            QVERIFY2(cp1252::isDefined(c) && (c >= 0x20 || c == '\r' || c == '\n' || c == '\t'), qPrintable(QString::number(i)));
            if (c == '\n') QVERIFY2(i > 0 && page[i - 1] == '\r', qPrintable(QString::number(i)));
        }
        const QString text = u(page);
        QCOMPARE(int(text.count("charset", Qt::CaseInsensitive)), 1);
        QVERIFY(text.contains("<meta charset=\"windows-1252\">"));
        QString expected = QString::fromStdString(*source);
        expected.replace("<meta charset=\"utf-8\">", "<meta charset=\"windows-1252\">");
        // QString(text) copies first because remove changes the string in place.
        QCOMPARE(QString(text).remove('\r'), expected);
    }
};

QTEST_APPLESS_MAIN(TstContentData)
#include "tst_content_data.moc"
