// Reading aloud from the main window: the toolbar's listen button, the menu,
// the context menu, and what a chapter load or a window change does to it.

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/ImageButton.h"
#include "platform/RichTextView.h"
#include "shell/Fixture.h"
#include "shell/MainWindow.h"
#include "settings/FrmConfig.h"
#include "speech/RecordingEngine.h"

// The fixture Bible is written once into a temporary folder. The recording engine is shared across
// tests; the main window is rebuilt per test.
class TstSpeechWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    RecordingEngine engine_;
    std::unique_ptr<MainWindow> w_;
    MainWindow& w() { return *w_; }
    ImageButton* button(const char* name) { return w().findChild<ImageButton*>(name); }

private slots:
    // These mode names match the preset mode strings, so the male preset selects mode 1 and the
    // female preset mode 2.
    void initTestCase() {
        writeFixtureBiblia(dir_.path());
        engine_.modes = {"Adult Male #1 Brazilian Portuguese (L&H)", "Adult Female #1 Brazilian Portuguese (L&H)"};
    }
    // The log is cleared before and after loading so each test sees only its own calls. Showing
    // and activating the window makes visibility checks and the active chapter window meaningful.
    void init() {
        engine_.log.clear();
        w_ = std::make_unique<MainWindow>(&engine_);
        QString error;
        QVERIFY(w_->load(dir_.path(), &error));
        w_->resize(1100, 760);
        w_->show();
        QApplication::setActiveWindow(w_.get());
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        engine_.log.clear();
    }
    void cleanup() { w_.reset(); }

    // The last spoken piece is the chapter body, with digits and the book name turned into spaces.
    void theListenButtonReadsTheChapter() {
        w().MenuLivros()->setCurrentRow(w().MenuLivros()->row(w().MenuLivros()->findItems("Rute", Qt::MatchExactly)[0]));
        w().MenuClick();
        w().Cap()->setCurrentIndex(2);
        QVERIFY(!button("dOuvir")->isVisible());  // live in a chapter window
        engine_.log.clear();
        QTest::mouseClick(button("CmdOuvir"), Qt::LeftButton);
        QCOMPARE(engine_.spoken().mid(0, 5), (QStringList{"Livro de ", "Rute", ";", QStringLiteral("Capítulo"), "2"}));
        // The chapter's text, its digits and the book's name spoken as spaces.
        QCOMPARE(engine_.spoken().last().count("texto do verso"), 3);
        QVERIFY(button("OuvirM")->isVisible());  // the speaking look
        QVERIFY(w().findChild<QTimer*>("TrmVeVoz")->isActive());
        // The end of speech, noticed by the timer, puts the look away.
        engine_.statusNow = 0;
        // QTRY runs the event loop, letting the 1 s speech timer tick and see status 0.
        QTRY_VERIFY_WITH_TIMEOUT(!button("OuvirM")->isVisible(), 3000);
    }

    // Changing the chapter stops the reading. Opening a search window afterwards only pauses it,
    // shows dOuvir and disables the listen menu item.
    void aLoadStopsAndAWindowChangePauses() {
        QTest::mouseClick(button("CmdOuvir"), Qt::LeftButton);
        engine_.log.clear();
        w().Cap()->setCurrentIndex(1);  // another chapter: the reading stops
        QVERIFY(engine_.log.contains("stop"));
        QVERIFY(!button("OuvirM")->isVisible());
        engine_.log.clear();
        w().newSearch();
        QCOMPARE(engine_.log, QStringList{"pause"});
        QVERIFY(button("dOuvir")->isVisible());
        QVERIFY(!w().findChild<QAction*>("mnOuvir")->isEnabled());
    }

    // The right-click lands three characters into the verse line. The zero-delay single shot
    // closes the popup once its menu runs, so mousePress can return. The actions are then
    // triggered directly.
    void theContextMenuReadsAVerse() {
        w().MenuLivros()->setCurrentRow(4);  // Deuteronômio: a verse line long enough to be read
        w().MenuClick();
        w().Cap()->setCurrentIndex(1);
        RichTextView* v = w().activeChapterView();
        const QString text = v->text();
        const int at = int(text.indexOf("2 Deuteronômio 1.2"));
        QTextCursor c(v->document());
        c.setPosition(v->indexToDocPos(at + 3));
        const QPoint p = v->cursorRect(c).center();
        QTimer::singleShot(0, [this] { w().popup().mMenu->close(); });
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, p);
        QVERIFY(w().popup().mVoice->isEnabled());
        QVERIFY(w().popup().mCapitulo->isEnabled());
        engine_.log.clear();
        w().popup().mVoice->trigger();
        QVERIFY(!engine_.spoken().isEmpty());
        QVERIFY(engine_.spoken().last().contains("texto do verso"));
        QCOMPARE(engine_.spoken().last().count("texto do verso"), 1);
    }

    // A fresh window logs the preset applied at start-up from a clean log. Mode 1, speed 129 and
    // pitch 85 are Roberto's values.
    void thePresetsOfTheSettingsDialogChooseTheVoice() {
        // At start-up the hidden dialog applied the stored preset, ROBERTO, with no greeting.
        w_.reset();
        engine_.log.clear();
        w_ = std::make_unique<MainWindow>(&engine_);
        QString error;
        QVERIFY(w_->load(dir_.path(), &error));
        QVERIFY(engine_.log.contains("mode:1"));
        QVERIFY(engine_.log.contains("speed:129"));
        QVERIFY(engine_.log.contains("pitch:85"));
        QVERIFY(engine_.spoken().isEmpty());
        QVERIFY(w().reader().VoiceAvailable());
        // Choosing ANGELA on the dialog: the female voice, and a greeting.
        auto* dialog = w().findChild<settings::FrmConfig*>();
        QVERIFY(dialog);
        QVERIFY(dialog->OptRoberto->isChecked());
        engine_.log.clear();
        // Angela picks mode 2, the female name's place in the engine's list. The greeting word
        // depends on the clock, so any of the three is accepted.
        dialog->OptAngela->click();
        QCOMPARE(engine_.log.mid(0, 3), (QStringList{"mode:2", "speed:129", "pitch:130"}));
        QCOMPARE(engine_.spoken().size(), 1);
        QVERIFY2(engine_.spoken().first().endsWith(QStringLiteral("!!! meu nome é Angela.")), qPrintable(engine_.spoken().first()));
        QVERIFY(engine_.spoken().first().startsWith("Bom Dia ") || engine_.spoken().first().startsWith("Boa Tarde ") ||
                engine_.spoken().first().startsWith("Boa Noite "));
    }

    // An engine with no modes leaves the voice unavailable and the preset buttons disabled, so
    // listening opens the component dialog. The window is reset before returning so it is
    // destroyed while mute still exists.
    void withoutTheVoiceReadingAskedForTheComponent() {
        RecordingEngine mute;  // no voices at all
        w_.reset();
        w_ = std::make_unique<MainWindow>(&mute);
        QString error;
        QVERIFY(w_->load(dir_.path(), &error));
        QVERIFY(!w().reader().VoiceAvailable());
        auto* dialog = w().findChild<settings::FrmConfig*>();
        QVERIFY(!dialog->OptRoberto->isEnabled());
        QString shown;
        closeNextModal([&](QWidget* box) { shown = box->objectName(); });
        w().findChild<QAction*>("mnOuvir")->trigger();
        QCOMPARE(shown, QString("FrmComponente"));
        QVERIFY(mute.spoken().isEmpty());
        w_.reset();
    }

    // Closing every sub-window clears the active window through events, hence the polling wait.
    void withNoWindowTheListenCommandSaysSo() {
        w().findChild<QMdiArea*>()->closeAllSubWindows();
        QTRY_VERIFY(!w().activeWindow());
        QString shown;
        closeNextModal([&](QWidget* box) { shown = qobject_cast<QMessageBox*>(box)->text(); });
        w().findChild<QAction*>("mnOuvir")->trigger();
        QCOMPARE(shown, QString("Não ha nenhum Texto para ser lido!"));
        QVERIFY(engine_.spoken().isEmpty());
    }
};

// Widgets are used here, so QTEST_MAIN creates the application object.
QTEST_MAIN(TstSpeechWindow)
#include "tst_speech_window.moc"
