// The dictionary panel on its own, without a main window around it.

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/Cp1252.h"
#include "dictionary/DictionaryPanel.h"
#include "platform/ImageButton.h"
#include "platform/RichTextView.h"
#include "platform/TypeAhead.h"
#include "shell/Fixture.h"

// Tests the panel with only its dictionary text and a TypeAheadState that the test owns, so the
// typing flags can be checked after the panel has used them.
class TstDictionaryPanelAlone : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string dictionaryText_;
    // Lives in the test object and outlasts each panel, so every test starts from whatever state
    // the last one left.
    TypeAheadState typing_;
    std::unique_ptr<DictionaryPanel> panel_;

private slots:
    void initTestCase() {
        writeFixtureDictionary(dir_.path());
        QFile dic(dir_.filePath("dic.dat"));
        QVERIFY(dic.open(QIODevice::ReadOnly));
        dictionaryText_ = dic.readAll().toStdString();
    }

    void init() {
        // Made new for each test, shown and exposed before LoadList fills its own list from the
        // fixture's minidic.dat.
        panel_ = std::make_unique<DictionaryPanel>(dictionaryText_, typing_);
        panel_->resize(207, 600);
        panel_->layoutParts(600 * 15);
        panel_->setOpen(true);
        panel_->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
        panel_->LoadList(dir_.filePath("minidic.dat"), panel_->LstDic());
    }
    void cleanup() { panel_.reset(); }

    void typingLooksAWordUp() {
        QCOMPARE(panel_->LstDic()->count(), 5);
        QLineEdit* box = panel_->txtPesqDic();
        box->setFocus();
        QTest::keyClicks(box, "z");
        // "z" picks row 4, Zorobabel, even though the list has it with a capital letter.
        QCOMPARE(panel_->LstDic()->currentRow(), 4);
        QCOMPARE(box->text(), QString("Zorobabel"));
        QCOMPARE(box->selectedText(), QString("orobabel"));
        QCOMPARE(panel_->TxtDicShow()->text(), QString("Palavra: \"Zorobabel\"\r\nGovernador.\r\n"));
        // Both flags are false again once the typing has been handled, so later changes to the box
        // are not taken for typing.
        QVERIFY(!typing_.TypingInBox);
        QVERIFY(!typing_.SuppressBoxChange);
        // A choice in the list shows its entry and puts the word, without the
        // list's spaces, in the box.
        panel_->LstDic()->setCurrentRow(2);
        QCOMPARE(box->text(), QString("Betel"));
        QCOMPARE(panel_->TxtDicShow()->text(), QString("Palavra: \"Betel\""));
    }

    void theCloseButtonAndTheListsFocusAreReported() {
        // Each click on the close button gives exactly one closeRequested. wordListFocusChanged
        // carries true when the list gets focus and false when it loses it.
        QSignalSpy closed(panel_.get(), &DictionaryPanel::closeRequested);
        QSignalSpy focus(panel_.get(), &DictionaryPanel::wordListFocusChanged);
        QTest::mouseClick(panel_->findChild<ImageButton*>("CmdDicFecha"), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        panel_->LstDic()->setFocus();
        // Focus arrives through events, so the count is awaited rather than read at once.
        QTRY_COMPARE(focus.count(), 1);
        QCOMPARE(focus.last().first().toBool(), true);
        panel_->txtPesqDic()->setFocus();
        QTRY_COMPARE(focus.count(), 2);
        QCOMPARE(focus.last().first().toBool(), false);
    }

    void collapsedThePartsAreHidden() {
        QVERIFY(panel_->LstDic()->isVisible());
        // Closing hides the list and the entry view along with the panel.
        panel_->setOpen(false);
        QVERIFY(!panel_->LstDic()->isVisible());
        QVERIFY(!panel_->TxtDicShow()->isVisible());
    }
};

// The panel is a widget, so this test needs a full application object.
QTEST_MAIN(TstDictionaryPanelAlone)
#include "tst_dictionary_panel_alone.moc"
