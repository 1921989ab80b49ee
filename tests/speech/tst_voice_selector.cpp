// The voice part of the settings: the mode list, whether reading aloud is
// possible, the four presets and their greetings.

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "RecordingEngine.h"
#include "speech/VoiceSelector.h"

namespace {
// The tests find the male and female modes by their exact text in the engine's mode list, so both
// names must match character for character.
const QString kMale = "Adult Male #1 Brazilian Portuguese (L&H)";
const QString kFemale = "Adult Female #1 Brazilian Portuguese (L&H)";
}  // namespace

class TestVoiceSelector : public QObject {
    Q_OBJECT

    RecordingEngine engine;
    // These are the clock and the login name that the selector reads through the callbacks
    // installed in selector(). Tests change them before calling sVoz.
    QString time = "09:00:00";
    QString user = "maria";

    // The lambdas capture this and not the values, so a change to time or user made after the
    // selector is built is still seen when it greets.
    std::unique_ptr<VoiceSelector> selector() {
        auto s = std::make_unique<VoiceSelector>(&engine);
        s->setTimeOfDay([this] { return time; });
        s->setUserName([this] { return user; });
        return s;
    }

private slots:
    // Runs before each test. The engine offers male then female, and engine.mode is one-based, so
    // 1 means the male mode is in use.
    void init() {
        engine = RecordingEngine();
        engine.modes = QStringList{kMale, kFemale};
        engine.mode = 1;
        time = "09:00:00";
        user = "maria";
    }

    // Loading must fire VoiceAvailableChanged(true) once, fill the box in the engine's order and
    // select the male mode. It must also apply Roberto's mode, speed and pitch without logging any
    // speak entry.
    void loadingListsTheModesAndAppliesRobertoSilently() {
        auto s = selector();
        QComboBox box;
        s->setModeBox(&box);
        QSignalSpy available(s.get(), &VoiceSelector::VoiceAvailableChanged);
        QVERIFY(s->LoadVoices());
        QVERIFY(s->VoiceAvailable());
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.first().at(0).toBool(), true);
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.itemText(0), kMale);
        QCOMPARE(box.itemText(1), kFemale);
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(engine.log, (QStringList{"mode:1", "speed:129", "pitch:85"}));
    }

    // The male mode is third here, so the selected index is 2 but the engine is told mode:3. The
    // selector's indices are zero-based and the engine's mode numbers are one-based.
    void maleModeIsFoundWhereverItIs() {
        engine.modes = QStringList{"Portuguese (Portugal)", kFemale, kMale};
        engine.mode = 2;
        auto s = selector();
        QVERIFY(s->LoadVoices());
        QCOMPARE(s->modes().selected, 2);
        QCOMPARE(engine.log.first(), QStringLiteral("mode:3"));
    }

    // With no male mode, LoadVoices fails and reports false. Engine mode 1 (index 0) stays
    // selected.
    void withoutTheMaleModeReadingIsNotPossible() {
        engine.modes = QStringList{kFemale};
        engine.mode = 1;
        auto s = selector();
        QSignalSpy available(s.get(), &VoiceSelector::VoiceAvailableChanged);
        QVERIFY(!s->LoadVoices());
        QCOMPARE(available.first().at(0).toBool(), false);
        QCOMPARE(s->modes().selected, 0);  // the mode in use stays selected
    }

    // With no modes at all, the box stays empty, the engine's mode stays 0 and nothing is spoken.
    void withoutAnyModeNothingIsAvailable() {
        engine.modes.clear();
        engine.mode = 0;
        auto s = selector();
        QComboBox box;
        s->setModeBox(&box);
        QVERIFY(!s->LoadVoices());
        QCOMPARE(box.count(), 0);
        QCOMPARE(engine.mode, 0);
        QVERIFY(engine.spoken().isEmpty());
    }

    // Each row gives a preset name, the clock at greeting time and the engine's expected log.
    // Female presets log mode:2, the one-based place of kFemale. The clock picks the word: 09:00
    // and 00:30 give "Bom Dia", 14:05 gives "Boa Tarde" and 18:00 gives "Boa Noite".
    void presets_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("Roberto at 9") << "Roberto" << "09:00:00"
                                      << QStringList{"mode:1", "speed:129", "pitch:85",
                                                     QStringLiteral("speak:Bom Dia maria!!! meu nome é Roberto.")};
        QTest::newRow("Angela at 14:05") << "Angela" << "14:05:00"
                                         << QStringList{"mode:2", "speed:129", "pitch:130",
                                                        QStringLiteral("speak:Boa Tarde maria!!! meu nome é Angela.")};
        QTest::newRow("Mauricio at 18") << "Mauricio" << "18:00:00"
                                        << QStringList{"mode:1", "speed:100", "pitch:65",
                                                       QStringLiteral("speak:Boa Noite maria!!! meu nome é Mauricio.")};
        QTest::newRow("Carol at 0:30") << "Carol" << "00:30:00"
                                       << QStringList{"mode:2", "speed:129", "pitch:190",
                                                      QStringLiteral("speak:Bom Dia maria!!! meu nome é Carol.")};
        // Preset names match only in their exact case: "carol" and "CAROL" change nothing and log
        // nothing.
        QTest::newRow("lower case") << "carol" << "10:00:00" << QStringList{};
        QTest::newRow("caption") << "CAROL" << "10:00:00" << QStringList{};
    }
    // LoadVoices logs Roberto's settings, so the log is cleared after it and only sVoz's entries
    // are compared.
    void presets() {
        QFETCH(QString, name);
        auto s = selector();
        s->LoadVoices();
        s->setGreetOnPresetChange(true);
        QFETCH(QString, time);
        // QFETCH declared a local named time, so the member must be reached through this.
        this->time = time;
        engine.log.clear();
        s->sVoz(name);
        QTEST(engine.log, "log");
    }

    // Greetings stay off unless setGreetOnPresetChange(true) is called, so only mode, speed and
    // pitch are logged.
    void noGreetingWhileGreetingsAreOff() {
        auto s = selector();
        s->LoadVoices();
        engine.log.clear();
        s->sVoz("Angela");
        QCOMPARE(engine.log, (QStringList{"mode:2", "speed:129", "pitch:130"}));
    }

    // An empty login name still leaves the space after the greeting word, giving "Bom Dia !!!".
    void greetingWithoutALoginName() {
        user.clear();
        auto s = selector();
        s->LoadVoices();
        s->setGreetOnPresetChange(true);
        s->sVoz("Roberto");
        QCOMPARE(engine.spoken(), QStringList{QStringLiteral("Bom Dia !!! meu nome é Roberto.")});
    }

    // With only the male mode present, Carol is applied on mode 1 with her own pitch 190, and the
    // box stays on index 0.
    void femalePresetsKeepTheMaleModeWhenTheFemaleIsMissing() {
        engine.modes = QStringList{kMale};
        auto s = selector();
        QComboBox box;
        s->setModeBox(&box);
        s->LoadVoices();
        engine.log.clear();
        s->sVoz("Carol");
        QCOMPARE(engine.log, (QStringList{"mode:1", "speed:129", "pitch:190"}));
        QCOMPARE(box.currentIndex(), 0);
    }

    void theListFollowsThePreset() {
        auto s = selector();
        QComboBox box;
        s->setModeBox(&box);
        s->LoadVoices();
        s->sVoz("Angela");
        QCOMPARE(box.currentText(), kFemale);
        s->sVoz("Mauricio");
        QCOMPARE(box.currentText(), kMale);
    }

    // Speech is already under way; the preset's greeting must not log a stop.
    void theGreetingDoesNotStopWhatIsSpoken() {
        auto s = selector();
        s->LoadVoices();
        s->setGreetOnPresetChange(true);
        engine.speak("Livro de ");
        engine.log.clear();
        s->sVoz("Roberto");
        QVERIFY(!engine.log.contains("stop"));
        QCOMPARE(engine.spoken().size(), 1);
    }

    // Built directly, without selector(), so the real clock and login name are used and only the
    // greeting's shape can be checked.
    void theSystemClockAndLoginNameAreUsed() {
        // Without the test's clock and name: the greeting is one of the three
        // words, the account's name and the ending.
        VoiceSelector s(&engine);
        s.LoadVoices();
        s.setGreetOnPresetChange(true);
        s.sVoz("Roberto");
        const QString said = engine.spoken().value(0);
        QVERIFY2(said.endsWith(QStringLiteral("!!! meu nome é Roberto.")), qPrintable(said));
        QVERIFY2(said.startsWith("Bom Dia ") || said.startsWith("Boa Tarde ") || said.startsWith("Boa Noite "),
                 qPrintable(said));
        // USER is read first, falling back to LOGNAME. The name is checked only when one of them
        // is set.
        const QString name = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
        if (!name.isEmpty()) QVERIFY2(said.contains(" " + name + "!!!"), qPrintable(said));
    }
};

QTEST_MAIN(TestVoiceSelector)
#include "tst_voice_selector.moc"
