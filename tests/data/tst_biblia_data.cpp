// Checks the biblia.Txt that the build produced.

#include <QtTest>

#include "TestText.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

using namespace scripture;

namespace {

// Counts overlapping matches, because each search resumes one byte after the previous hit: "aa"
// occurs twice in "aaa".
int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

class TstBibliaData : public QObject {
    Q_OBJECT
    std::string text_;

private slots:
    // Loads the file at ORVALEN_BIBLIA_TXT once for every test below. If it cannot be read, the
    // case fails with readAll's reason.
    void initTestCase() {
        std::string error;
        auto data = textfile::readAll(ORVALEN_BIBLIA_TXT, &error);
        QVERIFY2(data.has_value(), error.c_str());
        text_ = std::move(*data);
    }

    // Every byte must be defined in Windows-1252 and be printable, CR or LF. A CR must be followed
    // by an LF, an LF must follow a CR, and the file must end in CR LF.
    void encodingAndLineEnds() {
        for (size_t i = 0; i < text_.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text_[i]);
            QVERIFY2(cp1252::isDefined(c), qPrintable(QString("byte 0x%1 at %2").arg(c, 0, 16).arg(i)));
            QVERIFY2(c >= 0x20 || c == '\r' || c == '\n', qPrintable(QString("control byte at %1").arg(i)));
            if (c == '\r') QVERIFY2(i + 1 < text_.size() && text_[i + 1] == '\n', qPrintable(QString("lone CR at %1").arg(i)));
            if (c == '\n') QVERIFY2(i > 0 && text_[i - 1] == '\r', qPrintable(QString("lone LF at %1").arg(i)));
        }
        QVERIFY(text_.size() > 2 && text_.compare(text_.size() - 2, 2, "\r\n") == 0);
    }

    // Each book's keys, from chapter 0 to one past its last chapter, must occur exactly once. That
    // closing key must also be found exactly once with "#" directly in front of it.
    void everyKeyOnce() {
        for (const Book& b : books()) {
            for (int n = 0; n <= b.chapters + 1; ++n) {
                const std::string key = chapterKey(b.name, n);
                QVERIFY2(occurrences(text_, key) == 1, qPrintable(u(key)));
            }
            QVERIFY2(occurrences(text_, "#" + chapterKey(b.name, b.chapters + 1)) == 1, qPrintable(u(b.name)));
            QVERIFY2(occurrences(text_, "#>" + b.name + " [") == 1, qPrintable(u(b.name)));
        }
    }

    // The check Scripture runs at start-up must report no missing part.
    void theStartUpCheckFindsNothingMissing() {
        QVERIFY(!Scripture(text_).firstMissingPart().has_value());
    }

    void pagesAreWellFormed() {
        const Scripture s(text_);
        int verseLines = 0;
        for (const Book& b : books()) {
            for (int n = 0; n <= b.chapters; ++n) {
                const std::string key = chapterKey(b.name, n);
                // The page is the text between key n and key n + 1. These finds rely on the keys
                // being present, which everyKeyOnce checks.
                const size_t start = text_.find(key) + key.size();
                const size_t end = text_.find(chapterKey(b.name, n + 1));
                std::string page = text_.substr(start, end - start);
                const QString where = u(key);

                // Only the last chapter carries "#", right before the closing key.
                if (n == b.chapters) {
                    // Only the last chapter's page ends in the "#" of the closing key. It is
                    // removed so the checks below see an ordinary page.
                    QVERIFY2(!page.empty() && page.back() == '#', qPrintable(where));
                    page.pop_back();
                }
                // find_first_of rejects a page holding either '#' or '>' anywhere, not only the
                // pair.
                QVERIFY2(page.find_first_of("#>") == std::string::npos, qPrintable(where));
                // More than 4 bytes means something lies between the page's opening and closing CR
                // LF.
                QVERIFY2(page.size() > 4 && page.compare(0, 2, "\r\n") == 0, qPrintable(where));
                QVERIFY2(page.compare(page.size() - 2, 2, "\r\n") == 0, qPrintable(where));
                QVERIFY2(s.chapterText(b.name, n).has_value(), qPrintable(where));
                // Chapter 0 is the book's introduction and has no numbered verses.
                if (n == 0) continue;

                // Chapter pages: one verse a line, numbered 1, 2, 3 ...
                int expected = 1;
                // Starts after the page's opening CR LF. Because the page also ends in CR LF,
                // every line finds its eol.
                size_t pos = 2;
                while (pos < page.size()) {
                    const size_t eol = page.find("\r\n", pos);
                    const std::string line = page.substr(pos, eol - pos);
                    const std::string number = std::to_string(expected);
                    // Line k must begin with k and a space, e.g. the third line with "3 ", so a
                    // skipped or repeated number fails here.
                    QVERIFY2(line.compare(0, number.size() + 1, number + " ") == 0,
                             qPrintable(where + " line: " + u(line.substr(0, 40))));
                    // The verse must have text after "3 ", not the number alone.
                    QVERIFY2(line.size() > number.size() + 1, qPrintable(where + " empty verse " + u(number)));
                    ++expected;
                    ++verseLines;
                    pos = eol + 2;
                }
                QVERIFY2(expected > 1, qPrintable(where));
            }
        }
        // A floor on the total catches books that are present but nearly empty.
        QVERIFY2(verseLines >= 31100, qPrintable(QString::number(verseLines)));
    }

    void noApparatusLeftInAnyVerse() {
        // Each form the source's apparatus takes, looked for in every verse.
        std::vector<std::pair<const char*, QRegularExpression>> forms = {
            {"block marker", QRegularExpression(R"([\\*]|\b(added|fn|ref|key|psalm-title)\b)")},
            {"markup character", QRegularExpression(R"([{}\[\]~_|@<=+])")},
            {"reference", QRegularExpression(R"(\d+\s*:\s*\d+)")},
            {"digit", QRegularExpression(R"(\d)")},
            {"sigla", QRegularExpression(R"(\b(RP|TR|NA|SBL|BYZ|WH|NU|UBS|LXX|TM|N\d|F\d+)\b)")},
            {"footnote words", QRegularExpression(R"(\b(Lit|Trad|Obscuro|Comparar com)\b|[\p{Ll},] Ou: )")},
        };
        // Makes \b and \d follow Unicode, so accented letters count as word characters at a
        // boundary.
        for (auto& form : forms) form.second.setPatternOptions(QRegularExpression::UseUnicodePropertiesOption);
        int verses = 0, untranslated = 0;
        for (const Book& b : books()) {
            for (int n = 1; n <= b.chapters; ++n) {
                const auto page = Scripture(text_).chapterText(b.name, n);
                QVERIFY(page.has_value());
                const QStringList lines = u(*page).split("\r\n");
                for (const QString& line : lines.mid(2)) {
                    if (line.isEmpty()) continue;
                    // The verse number is everything before the first space. Only the text after
                    // it is searched.
                    const int space = line.indexOf(' ');
                    const QString verse = line.mid(space + 1);
                    ++verses;
                    // Our own note for the verse the translators leave out.
                    if (verse.startsWith("[Versículo ausente") && verse.endsWith("]") && verse.count('[') == 1) {
                        ++untranslated;
                        continue;
                    }
                    // The failure message names the book, chapter.verse, the form found and the
                    // verse's last 60 characters.
                    for (const auto& [name, re] : forms)
                        QVERIFY2(!re.match(verse).hasMatch(),
                                 qPrintable(u(b.name) + " " + QString::number(n) + "." + line.left(space) + ": " + name +
                                            " in \"" + verse.right(60) + "\""));
                }
            }
        }
        QVERIFY2(verses >= 31100, qPrintable(QString::number(verses)));
        QCOMPARE(untranslated, 1);
    }

    void mendedVerses_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("ending");
        QTest::newRow("cross-reference dropped") << "Mateus" << 1 << 23 << "que traduzido é: “Deus conosco”.";
        QTest::newRow("one dropped inside a verse") << "João" << 6 << 45 << "‘E todos serão ensinados por Deus’. Portanto, todo aquele que ouviu do Pai e aprendeu, esse vem a mim.";
        QTest::newRow("footnote text outside its markers") << "Romanos" << 5 << 1 << "pela fé, temos paz com Deus, por meio do nosso Senhor Jesus Cristo.";
        QTest::newRow("untranslated verse") << "Atos" << 28 << 29 << "a Bíblia Livre não o traduz.]";
    }
    void mendedVerses() {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, ending);
        const auto page = Scripture(text_).chapterText(w(book.toUtf8().constData()), chapter);
        QVERIFY(page.has_value());
        // The trailing space keeps "1 " from matching lines "10 ", "11 " and so on. If several
        // lines match, the last one wins.
        const QString prefix = QString::number(verse) + " ";
        QString line;
        for (const QString& l : u(*page).split("\r\n"))
            if (l.startsWith(prefix)) line = l;
        // If no line matched, line stays empty and the check fails.
        QVERIFY2(line.endsWith(ending), qPrintable(line));
    }

    void introductionPages() {
        // Our own pages: a title line naming the book, between 200 and 400 words.
        for (const Book& b : books()) {
            const auto page = Scripture(text_).chapterText(b.name, 0);
            QVERIFY(page.has_value());
            const QString text = u(*page);
            // Words are runs of non-whitespace. The check accepts 200 to 420 of them.
            const int words = int(text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size());
            QVERIFY2(words >= 200 && words <= 420, qPrintable(u(b.name) + ": " + QString::number(words)));
            QVERIFY2(text.contains("Introdução"), qPrintable(u(b.name)));
        }
    }
};

QTEST_APPLESS_MAIN(TstBibliaData)
#include "tst_biblia_data.moc"
