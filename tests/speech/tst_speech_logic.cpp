// What is spoken for a chapter and a verse, the voice presets, the greeting
// and the end of a reading, without any engine.

#include <QTest>

#include "speech/Reading.h"
#include "speech/Voices.h"

using Texts = std::vector<std::u16string>;
Q_DECLARE_METATYPE(Texts)

namespace {
// Converts between Qt strings and the UTF-16 standard strings that the speech functions take and
// return, so the tests can be written with Qt types on both sides.
std::u16string s(const QString& q) { return q.toStdU16String(); }
// fromStdU16String takes an owning std::u16string, so the view is copied into one first.
QString q(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)); }
QStringList list(const Texts& texts) {
    QStringList out;
    for (const auto& t : texts) out << q(t);
    return out;
}
}  // namespace

class TestSpeechLogic : public QObject {
    Q_OBJECT
private slots:
    // Rows expect a leading I, II or III plus a space to be spoken as a Portuguese ordinal. The
    // match is case-sensitive, so "ii Reis" passes through unchanged, as do unnumbered and empty
    // names.
    void spokenBookName_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("I") << "I Reis" << "Primeiro Reis";
        QTest::newRow("II") << "II Samuel" << "Segundo Samuel";
        QTest::newRow("III") << QStringLiteral("III João") << QStringLiteral("Terceiro João");
        QTest::newRow("I with accent") << QStringLiteral("I Coríntios") << QStringLiteral("Primeiro Coríntios");
        QTest::newRow("unnumbered") << QStringLiteral("Gênesis") << QStringLiteral("Gênesis");
        QTest::newRow("case matters") << "ii Reis" << "ii Reis";
        QTest::newRow("empty") << "" << "";
    }
    void spokenBookName() {
        QFETCH(QString, book);
        QFETCH(QString, spoken);
        QCOMPARE(q(speech::spokenBookName(s(book))), spoken);
    }

    // The heading pieces come first: "Livro de ", the spoken book name, ";", "Capítulo", the
    // chapter and " ;". The body follows with every digit and every exact-case book name turned
    // into one space each, even when a letter follows it. For example "12 mais II Reisx" becomes "
    // mais  x": two digit spaces and the space before mais, then one space for the name before x.
    void chapterIsAnnouncedAndLosesDigitsAndBookName() {
        const QString text = QStringLiteral("  \r\nII Reis  3  \r\n1 Jorão reinou em Samaria. II Reis e\r\n"
                                            "12 mais II Reisx ii reis 3.");
        const QStringList spoken = list(speech::chapterReading(s(text), u"II Reis", u"3"));
        const QString body = QStringLiteral("  \r\n      \r\n  Jorão reinou em Samaria.   e\r\n"
                                            "   mais  x ii reis  .");
        QCOMPARE(spoken, (QStringList{"Livro de ", "Segundo Reis", ";", QStringLiteral("Capítulo"), "3", " ;", body}));
    }

    // Chapter "0" is an introduction: only " ;" precedes the text, and the text keeps its digits
    // and the book name.
    void introductionIsReadAsShown() {
        const QString text = QStringLiteral("  \r\nII Reis  Comentários  \r\nII Reis tem 25 capítulos.");
        QCOMPARE(list(speech::chapterReading(s(text), u"II Reis", u"0")), (QStringList{" ;", text}));
    }

    // Trace of the last line: "1 Jó falou" gives one space for the digit, the original space, then
    // one space for the name, so four spaces precede falou. The lowercase "jó" survives.
    void bookNameIsRemovedOnlyInItsOwnCase() {
        const QString text = QStringLiteral("Jó  2  \r\n1 Jó falou; o jó de Jó.");
        const QStringList spoken = list(speech::chapterReading(s(text), u"J\u00f3", u"2"));
        QCOMPARE(spoken.mid(0, 5),
                 (QStringList{"Livro de ", QStringLiteral("Jó"), ";", QStringLiteral("Capítulo"), "2"}));
        QCOMPARE(spoken.last(), QStringLiteral("      \r\n    falou; o jó de  ."));
    }

    // The number is everything before the first space, leading newline included. The verse starts
    // at a fixed offset of 3, whatever the number's length. So "\n12 E" keeps the space before E,
    // and "\n119 B" keeps the final 9.
    void verseReading_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("verse");
        const QString one = QStringLiteral("\n1 No princípio criou Deus os céus e a terra.");
        QTest::newRow("one digit") << one << "\n1" << QStringLiteral("No princípio criou Deus os céus e a terra.");
        QTest::newRow("two digits") << QStringLiteral("\n12 E disse Deus: Haja luz; e houve luz.") << "\n12"
                                    << QStringLiteral(" E disse Deus: Haja luz; e houve luz.");
        QTest::newRow("three digits") << QStringLiteral("\n119 Bem-aventurados os retos em seus caminhos.")
                                      << "\n119" << QStringLiteral("9 Bem-aventurados os retos em seus caminhos.");
        // 3 + 200 characters are read, the rest is not.
        const QString body = QString(200, QLatin1Char('a'));
        QTest::newRow("long line") << "\n7 " + body + "bcdefgh" << "\n7" << body;
        QTest::newRow("exactly 203") << "\n7 " + body << "\n7" << body;
    }
    void verseReading() {
        QFETCH(QString, line);
        QFETCH(QString, number);
        QFETCH(QString, verse);
        const QStringList spoken = list(speech::verseReading(s(line), u"I Reis", u"14"));
        QCOMPARE(spoken, (QStringList{"Livro de ", "Primeiro Reis", ";", QStringLiteral("Capítulo"), "14", ";",
                                      QStringLiteral("Versículo"), number, " ;", " ;" + verse}));
    }

    // With no space the number is empty. The verse still starts at offset 3, so "\nab" is dropped
    // and reading begins at c.
    void verseLineWithoutSpaceHasNoNumber() {
        const QStringList spoken = list(speech::verseReading(u"\nabcdefghijklmnopqrstuvwxyzabcdef", u"Rute", u"1"));
        QCOMPARE(spoken.at(7), QString());
        QCOMPARE(spoken.at(9), QStringLiteral(" ;cdefghijklmnopqrstuvwxyzabcdef"));
    }

    // The rows expect an end only when the status is exactly one below the mark. A mark of 0 with
    // status 0, the int16 minimum, and a status above the mark all report no end.
    void readingEnded_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("mark");
        QTest::addColumn<bool>("ended");
        QTest::newRow("idle after speaking") << 0 << 1 << true;
        QTest::newRow("still speaking") << 1 << 1 << false;
        QTest::newRow("one below any mark") << 4 << 5 << true;
        QTest::newRow("nothing was queued") << 0 << 0 << false;
        QTest::newRow("lowest mark") << 0 << -32768 << false;
        QTest::newRow("one above") << 2 << 1 << false;
    }
    void readingEnded() {
        QFETCH(int, status);
        QFETCH(int, mark);
        QFETCH(bool, ended);
        QCOMPARE(speech::readingEnded(int16_t(status), int16_t(mark)), ended);
    }

    // Each preset names the engine mode to select, the speed and pitch to set, and the closing
    // words of its greeting.
    void presets_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<QString>("ending");
        const QString male = "Adult Male #1 Brazilian Portuguese (L&H)";
        const QString female = "Adult Female #1 Brazilian Portuguese (L&H)";
        QTest::newRow("Roberto") << "Roberto" << male << 129 << 85 << QStringLiteral("!!! meu nome é Roberto.");
        QTest::newRow("Angela") << "Angela" << female << 129 << 130 << QStringLiteral("!!! meu nome é Angela.");
        QTest::newRow("Mauricio") << "Mauricio" << male << 100 << 65 << QStringLiteral("!!! meu nome é Mauricio.");
        QTest::newRow("Carol") << "Carol" << female << 129 << 190 << QStringLiteral("!!! meu nome é Carol.");
    }
    void presets() {
        QFETCH(QString, name);
        const speech::VoicePreset* p = speech::findVoicePreset(s(name));
        QVERIFY(p);
        QTEST(q(p->mode), "mode");
        QTEST(p->speed, "speed");
        QTEST(p->pitch, "pitch");
        QTEST(q(p->ending), "ending");
    }

    // The list order is the button order. Lookup is exact: other case, a trailing blank or an
    // empty name finds nothing.
    void presetsInButtonOrderAndMatchedExactly() {
        QStringList names;
        for (const speech::VoicePreset& p : speech::voicePresets()) names << q(p.name);
        QCOMPARE(names, (QStringList{"Roberto", "Angela", "Mauricio", "Carol"}));
        QVERIFY(!speech::findVoicePreset(u"roberto"));
        QVERIFY(!speech::findVoicePreset(u"ROBERTO"));
        QVERIFY(!speech::findVoicePreset(u"Roberto "));
        QVERIFY(!speech::findVoicePreset(u""));
    }

    // The hour before the first colon picks the word: below 12 is morning, 12 to 17 is afternoon,
    // 18 and later is night. A leading blank is tolerated and a string with no colon is read
    // whole. Unreadable, signed or empty input falls back to the morning word.
    void greetingWord_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("word");
        QTest::newRow("11:59") << "11:59:00" << "Bom Dia ";
        QTest::newRow("12:00") << "12:00:00" << "Boa Tarde ";
        QTest::newRow("14:05") << "14:05:00" << "Boa Tarde ";
        QTest::newRow("17:59") << "17:59:59" << "Boa Tarde ";
        QTest::newRow("18:00") << "18:00:00" << "Boa Noite ";
        QTest::newRow("23:59") << "23:59:59" << "Boa Noite ";
        QTest::newRow("00:30") << "00:30:00" << "Bom Dia ";
        QTest::newRow("one digit") << "9:05" << "Bom Dia ";
        QTest::newRow("blank before") << " 20:10" << "Boa Noite ";
        QTest::newRow("no colon") << "15" << "Boa Tarde ";
        QTest::newRow("unreadable") << "xx:10" << "Bom Dia ";
        QTest::newRow("sign") << "-3:10" << "Bom Dia ";
        QTest::newRow("empty") << "" << "Bom Dia ";
    }
    void greetingWord() {
        QFETCH(QString, time);
        QTEST(q(speech::greetingWord(s(time))), "word");
    }

    // Word, name and ending are joined with no separator beyond the word's own trailing space, so
    // an empty name leaves "Boa Noite !!!".
    void greetingRunsWordNameAndEndingTogether() {
        QCOMPARE(q(speech::greeting(u"09:00:00", u"maria", *speech::findVoicePreset(u"Roberto"))),
                 QStringLiteral("Bom Dia maria!!! meu nome é Roberto."));
        QCOMPARE(q(speech::greeting(u"14:05:00", u"maria", *speech::findVoicePreset(u"Angela"))),
                 QStringLiteral("Boa Tarde maria!!! meu nome é Angela."));
        QCOMPARE(q(speech::greeting(u"21:00:00", u"", *speech::findVoicePreset(u"Carol"))),
                 QStringLiteral("Boa Noite !!! meu nome é Carol."));
    }

    // A ModeList holds mode names and a zero-based selected index. selectMode returns the new
    // index, keeps the old one for an unknown name, and gives -1 on an empty list. Here
    // availability holds only while the male mode is selected.
    void modeListSelection() {
        speech::ModeList list{{std::u16string(speech::kFemaleMode), u"Outra", std::u16string(speech::kMaleMode)}, 1};
        QVERIFY(!speech::voiceAvailable(list));
        QCOMPARE(speech::selectMode(list, u"Nenhuma"), 1);  // no such name: the selection stays
        QCOMPARE(speech::selectMode(list, speech::kMaleMode), 2);
        QVERIFY(speech::voiceAvailable(list));
        QCOMPARE(speech::selectMode(list, speech::kFemaleMode), 0);
        QVERIFY(!speech::voiceAvailable(list));

        speech::ModeList empty;
        QCOMPARE(speech::selectMode(empty, speech::kMaleMode), -1);
        QVERIFY(!speech::voiceAvailable(empty));
    }
};

// Pure logic with no widgets, so no application object is created.
QTEST_APPLESS_MAIN(TestSpeechLogic)
#include "tst_speech_logic.moc"
