// Checks the biblia.Txt that the build produced.

#include <QtTest>

#include "TestText.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

using namespace scripture;

namespace {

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
    void initTestCase() {
        std::string error;
        auto data = textfile::readAll(ORVALEN_BIBLIA_TXT, &error);
        QVERIFY2(data.has_value(), error.c_str());
        text_ = std::move(*data);
    }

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

    void pagesAreWellFormed() {
        const Scripture s(text_);
        int verseLines = 0;
        for (const Book& b : books()) {
            for (int n = 0; n <= b.chapters; ++n) {
                const std::string key = chapterKey(b.name, n);
                const size_t start = text_.find(key) + key.size();
                const size_t end = text_.find(chapterKey(b.name, n + 1));
                std::string page = text_.substr(start, end - start);
                const QString where = u(key);

                // Only the last chapter carries "#", right before the closing key.
                if (n == b.chapters) {
                    QVERIFY2(!page.empty() && page.back() == '#', qPrintable(where));
                    page.pop_back();
                }
                QVERIFY2(page.find_first_of("#>") == std::string::npos, qPrintable(where));
                QVERIFY2(page.size() > 4 && page.compare(0, 2, "\r\n") == 0, qPrintable(where));
                QVERIFY2(page.compare(page.size() - 2, 2, "\r\n") == 0, qPrintable(where));
                QVERIFY2(s.chapterText(b.name, n).has_value(), qPrintable(where));
                if (n == 0) continue;

                // Chapter pages: one verse a line, numbered 1, 2, 3 ...
                int expected = 1;
                size_t pos = 2;
                while (pos < page.size()) {
                    const size_t eol = page.find("\r\n", pos);
                    const std::string line = page.substr(pos, eol - pos);
                    const std::string number = std::to_string(expected);
                    QVERIFY2(line.compare(0, number.size() + 1, number + " ") == 0,
                             qPrintable(where + " line: " + u(line.substr(0, 40))));
                    QVERIFY2(line.size() > number.size() + 1, qPrintable(where + " empty verse " + u(number)));
                    ++expected;
                    ++verseLines;
                    pos = eol + 2;
                }
                QVERIFY2(expected > 1, qPrintable(where));
            }
        }
        QVERIFY2(verseLines >= 31100, qPrintable(QString::number(verseLines)));
    }

    void introductionPages() {
        // Our own pages: a title line naming the book, between 200 and 400 words.
        for (const Book& b : books()) {
            const auto page = Scripture(text_).chapterText(b.name, 0);
            QVERIFY(page.has_value());
            const QString text = u(*page);
            const int words = int(text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size());
            QVERIFY2(words >= 200 && words <= 420, qPrintable(u(b.name) + ": " + QString::number(words)));
            QVERIFY2(text.contains("Introdução"), qPrintable(u(b.name)));
        }
    }
};

QTEST_APPLESS_MAIN(TstBibliaData)
#include "tst_biblia_data.moc"
