// Checks the dic.dat and minidic.dat that the build produced.

#include <QtTest>
#include <set>

#include "TestText.h"
#include "core/TextFile.h"
#include "dictionary/Dictionary.h"

class TstDictionaryData : public QObject {
    Q_OBJECT
    std::string dic_, list_;

private slots:
    void initTestCase() {
        auto dic = textfile::readAll(ORVALEN_DIC_DAT);
        auto list = textfile::readAll(ORVALEN_MINIDIC_DAT);
        QVERIFY(dic && list);
        dic_ = *dic;
        list_ = *list;
    }

    void encodingAndLineEnds() {
        for (const std::string* text : {&dic_, &list_}) {
            for (size_t i = 0; i < text->size(); ++i) {
                const unsigned char c = static_cast<unsigned char>((*text)[i]);
                QVERIFY2(cp1252::isDefined(c) && (c >= 0x20 || c == '\r' || c == '\n'), qPrintable(QString::number(i)));
                if (c == '\r') QVERIFY(i + 1 < text->size() && (*text)[i + 1] == '\n');
                if (c == '\n') QVERIFY(i > 0 && (*text)[i - 1] == '\r');
            }
        }
        QVERIFY(dic_.size() > 6 && dic_.compare(dic_.size() - 6, 6, ">FIM\r\n") == 0);
    }

    void everyWordHasItsEntryInOrder() {
        const auto words = dictionary::splitLines(list_);
        QVERIFY2(words.size() >= 400, qPrintable(QString::number(words.size())));
        QCOMPARE(u(words.back()), QString("Zorobabel"));
        std::set<std::string> seen;
        size_t previous = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            const std::string word(dictionary::trimmed(words[i]));
            QVERIFY2(seen.insert(word).second, qPrintable("twice: " + u(word)));
            const size_t at = dic_.find(">" + word);
            QVERIFY2(at != std::string::npos && (i == 0 || at > previous), qPrintable(u(word)));
            // The marker stands on its own line: nothing runs on after the word.
            QVERIFY2(dic_.compare(at + 1 + word.size(), 2, "\r\n") == 0, qPrintable(u(word)));
            previous = at;
            const std::string shown = dictionary::lookup(dic_, words, i);
            const std::string header = "Palavra: \"" + word + "\"";
            QVERIFY2(shown.size() > header.size() + 100, qPrintable(u(word)));
        }
        QVERIFY(dic_.find(">FIM") > previous);
    }
};

QTEST_APPLESS_MAIN(TstDictionaryData)
#include "tst_dictionary_data.moc"
