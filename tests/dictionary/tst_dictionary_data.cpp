// Checks the dic.dat and minidic.dat that the build produced.

#include <QtTest>
#include <set>

#include "BibleText.h"
#include "Headwords.h"
#include "Names.h"
#include "References.h"
#include "TestText.h"
#include "core/TextFile.h"
#include "dictionary/Dictionary.h"

namespace {

struct Entry {
    std::string word;                     // Windows-1252
    std::vector<std::string> paragraphs;  // UTF-8
};

// The entries of dic.dat: ">" + word on a line, its paragraphs, ">FIM".
std::vector<Entry> entriesOf(const std::string& dic) {
    std::vector<Entry> entries;
    for (const std::string& line : dictionary::splitLines(dic)) {
        if (line == ">FIM") break;
        if (!line.empty() && line[0] == '>')
            entries.push_back({line.substr(1), {}});
        else if (!line.empty() && !entries.empty())
            entries.back().paragraphs.push_back(cp1252::toUtf8(line));
    }
    return entries;
}

}  // namespace

class TstDictionaryData : public QObject {
    Q_OBJECT
    std::string dic_, list_, biblia_;

private slots:
    void initTestCase() {
        auto dic = textfile::readAll(ORVALEN_DIC_DAT);
        auto list = textfile::readAll(ORVALEN_MINIDIC_DAT);
        auto biblia = textfile::readAll(ORVALEN_BIBLIA_TXT);
        QVERIFY(dic && list && biblia);
        dic_ = *dic;
        list_ = *list;
        biblia_ = *biblia;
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

    // Every chapter and verse an entry cites is in the Bible text the program shows.
    void referencesExist() {
        const contentcheck::BibleText bible(biblia_);
        int references = 0;
        for (const Entry& e : entriesOf(dic_)) {
            for (const std::string& p : e.paragraphs) {
                references += int(contentcheck::findReferences(p).size());
                for (const std::string& missing : contentcheck::missingReferences(p, bible))
                    QFAIL(qPrintable(u(e.word) + ": " + QString::fromStdString(missing)));
            }
        }
        QVERIFY2(references > 3000, qPrintable(QString::number(references)));
    }

    // A headword is written as the Bible text writes it, or its entry says
    // what the text uses instead.
    void headwordsSpeakTheReadersBible() {
        const contentcheck::BibleText bible(biblia_);
        for (const Entry& e : entriesOf(dic_)) {
            const std::string why = contentcheck::headwordProblem(cp1252::toUtf8(e.word), e.paragraphs, bible);
            QVERIFY2(why.empty(), why.c_str());
        }
        // The spellings of other translations are gone.
        for (const char* other : {"Mordecai", "Gedeão", "Farfar", "Áfia", "Epifânio"})
            QVERIFY2(dic_.find(w(">") + w(other)) == std::string::npos, other);
    }

    // Every person and place the Bible text names 20 times or more has an
    // entry or a cross-reference entry.
    void everyNameTheTextUsesOftenHasAnEntry() {
        const contentcheck::BibleText bible(biblia_);
        auto excluded = textfile::readAll(ORVALEN_NAO_NOMES);
        QVERIFY(excluded.has_value());
        std::set<std::string> headwords;
        for (const Entry& e : entriesOf(dic_)) headwords.insert(e.word);
        const auto counts = contentcheck::nameCounts(bible);
        QVERIFY2(counts.at(w("Gileade")) >= 100, "the names are not counted");
        const auto missing = contentcheck::uncoveredNames(counts, headwords, contentcheck::parseNotNames(*excluded));
        QStringList names;
        for (const auto& m : missing) names << u(m.name) + " (" + QString::number(m.count) + ")";
        QVERIFY2(missing.empty(), qPrintable(names.join(", ")));
        // The list of words that are not names holds no name with an entry of its own.
        for (const std::string& word : contentcheck::parseNotNames(*excluded).words)
            QVERIFY2(!headwords.count(word), qPrintable(u(word)));
    }

    // "Ver Abraão.": a cross-reference names an entry that exists.
    void crossReferencesLead_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("target");
        QTest::newRow("Abrão") << "Abrão" << "Abraão";
        QTest::newRow("Saulo") << "Saulo" << "Paulo";
        QTest::newRow("Regeneração") << "Regeneração" << "Novo Nascimento";
        QTest::newRow("Mar Salgado") << "Mar Salgado" << "Mar Morto";
    }
    void crossReferencesLead() {
        QFETCH(QString, word);
        QFETCH(QString, target);
        const auto words = dictionary::splitLines(list_);
        const auto at = std::find(words.begin(), words.end(), w(word.toUtf8().constData()));
        QVERIFY(at != words.end());
        const std::string shown = dictionary::lookup(dic_, words, size_t(at - words.begin()));
        QVERIFY2(u(shown).contains("Ver " + target + "."), qPrintable(u(shown)));
        QVERIFY(std::find(words.begin(), words.end(), w(target.toUtf8().constData())) != words.end());
    }
};

QTEST_APPLESS_MAIN(TstDictionaryData)
#include "tst_dictionary_data.moc"
