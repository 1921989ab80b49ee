// The "Mini Dicionário Bíblico" panel of the main window.

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/RichTextView.h"
#include "shell/Fixture.h"
#include "shell/WindowHelpers.h"
#include "platform/ImageButton.h"
#include "shell/MainWindow.h"

// Each test gets a new main window on the fixture data, with the dictionary panel already opened
// through its menu action.
class TstDictionaryPanel : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Reset in cleanup, so a test never sees the selection or typing that an earlier one left
    // behind.
    std::unique_ptr<MainWindow> w_;
    MainWindow& w() { return *w_; }

private slots:
    // The fixture files are written once into the shared folder. They include dic.dat and
    // minidic.dat, which the tests below read or remove.
    void initTestCase() { writeFixtureBiblia(dir_.path()); }

    void init() {
        w_ = openMainWindow(dir_.path());
        QVERIFY(w_);
        // The panel starts closed. Without this trigger its list would not be shown and the clicks
        // below would miss it.
        w_->findChild<QAction*>("mnuView4")->trigger();  // open the panel
    }
    void cleanup() { w_.reset(); }

    void theWordListAndAnEntry() {
        // Five words as read, nothing selected yet, and an empty entry view until a word is
        // chosen.
        QCOMPARE(w().LstDic()->count(), 5);
        QCOMPARE(w().LstDic()->item(2)->text(), QString("  Betel  "));  // as read
        QCOMPARE(w().LstDic()->currentRow(), -1);
        QCOMPARE(w().TxtDicShow()->text(), QString());
        QFile dic(dir_.filePath("dic.dat"));
        QVERIFY(dic.open(QIODevice::ReadOnly));
        // The window keeps dic.dat in its state byte for byte, with no decoding or line-end
        // change.
        QCOMPARE(QByteArray::fromStdString(w().state().DictionaryText), dic.readAll());
        // A click puts the word, selected, in the box and shows its entry.
        QListWidgetItem* z = w().LstDic()->item(4);
        // Items are painted in the list's viewport, so the click goes there at the item's centre.
        QTest::mouseClick(w().LstDic()->viewport(), Qt::LeftButton, {}, w().LstDic()->visualItemRect(z).center());
        QCOMPARE(w().txtPesqDic()->text(), QString("Zorobabel"));
        QCOMPARE(w().txtPesqDic()->selectedText(), QString("Zorobabel"));
        QCOMPARE(w().TxtDicShow()->text(), QString("Palavra: \"Zorobabel\"\r\nGovernador.\r\n"));
        // A row chosen by code does what a click does: the box gets the trimmed word, and Betel
        // shows only its header, as lookup gives it.
        w().LstDic()->setCurrentRow(2);
        QCOMPARE(w().txtPesqDic()->text(), QString("Betel"));
        QCOMPARE(w().TxtDicShow()->text(), QString("Palavra: \"Betel\""));
    }

    // Typing matches list words without regard to case. The box is completed with the untyped rest
    // selected, so the next letter replaces that rest.
    void typingCompletesTheWord() {
        QLineEdit* box = w().txtPesqDic();
        box->setFocus();
        QTest::keyClicks(box, "abr");
        QCOMPARE(w().LstDic()->currentItem()->text(), QString("Abraão"));
        QCOMPARE(box->text(), QString("Abraão"));
        QCOMPARE(box->selectedText(), QString("aão"));
        QVERIFY(w().TxtDicShow()->text().startsWith("Palavra: \"Abraão\"\r\nPai da fé;"));
        // A letter that no word continues with: the box keeps what was typed
        // (the letters before it spelt as in the list).
        QTest::keyClick(box, Qt::Key_X);
        // "abr" became "Abr" from the list's spelling. The list and the entry stay on the last
        // word that matched.
        QCOMPARE(box->text(), QString("Abrx"));
        QCOMPARE(w().LstDic()->currentItem()->text(), QString("Abraão"));
        QVERIFY(w().TxtDicShow()->text().startsWith("Palavra: \"Abraão\""));
        // Backspace empties the whole box; the entry stays.
        QTest::keyClick(box, Qt::Key_Backspace);
        // The entry view is not cleared along with the box.
        QCOMPARE(box->text(), QString());
        QVERIFY(w().TxtDicShow()->text().startsWith("Palavra: \"Abraão\""));
        // One letter, whatever its case.
        QTest::keyClicks(box, "Z");
        QCOMPARE(box->text(), QString("Zorobabel"));
        QCOMPARE(box->selectedText(), QString("orobabel"));
        // A click into the box empties it.
        QTest::mouseClick(box, Qt::LeftButton);
        // A click into a completed box clears it, so a new search starts from scratch.
        QCOMPARE(box->text(), QString());
    }

    // While the word list has focus, the TrmTecAtalho timer must be stopped, and it runs again
    // once focus goes back to Text1. QTRY waits for the focus change to reach the window. keyPoll
    // is called by hand after the key.
    void arrowKeysMoveThroughTheWords() {
        QListWidget* list = w().LstDic();
        list->setCurrentRow(0);
        list->setFocus();
        QTRY_VERIFY(!w().TrmTecAtalho()->isActive());
        QTest::keyClick(list, Qt::Key_Down);
        w().keyPoll();
        QCOMPARE(list->currentRow(), 1);
        // Moving through the words does not change the open book or the active window.
        QCOMPARE(w().currentBook(), QString("Gênesis"));
        QCOMPARE(w().activeWindow()->windowTitle(), QString("Gênesis  Comentários"));
        w().Text1()->setFocus();
        QTRY_VERIFY(w().TrmTecAtalho()->isActive());
    }

    // Open, the panel is 207 wide. Closed, it keeps a 3-wide strip, the menu item is unchecked and
    // the list is hidden.
    void openingAndClosingThePanel() {
        QWidget* panel = w().findChild<QWidget*>("PicTools2");
        QCOMPARE(panel->width(), 207);
        QVERIFY(w().LstDic()->isVisible());
        QTest::mouseClick(w().findChild<ImageButton*>("CmdDicFecha"), Qt::LeftButton);
        QCOMPARE(panel->width(), 3);
        QVERIFY(!w().findChild<QAction*>("mnuView4")->isChecked());
        QVERIFY(!w().LstDic()->isVisible());
        // The popup action reopens the panel to its full width and checks the menu item again, so
        // the two stay in step.
        w().popup().DicShow->trigger();  // "Exibir Dicionário Bíblico"
        QCOMPARE(panel->width(), 207);
        QVERIFY(w().findChild<QAction*>("mnuView4")->isChecked());
    }

    // Uses its own folder, so removing minidic.dat leaves the shared fixture alone.
    void aMissingWordListIsReportedAndStartUpGoesOn() {
        QTemporaryDir dir;
        writeFixtureBiblia(dir.path());
        QFile::remove(dir.filePath("minidic.dat"));
        QString shown;
        // Set up before load, so the message box that load shows is read and closed, not left
        // waiting for a user.
        closeNextModal([&](QWidget* box) {
            auto* m = qobject_cast<QMessageBox*>(box);
            QVERIFY(m);
            shown = m->windowTitle() + "|" + m->text();
        });
        MainWindow other;
        QString error;
        // load still succeeds with the word list missing.
        QVERIFY(other.load(dir.path(), &error));
        QVERIFY2(shown.startsWith("Orvalen|Erro 121, Por favor, entrar em contato com o Suporte Calvex"), qPrintable(shown));
        // Something follows the fixed error text, namely the reason checked next.
        QVERIFY(shown.size() > QString("Orvalen|Erro 121, Por favor, entrar em contato com o Suporte Calvex").size());
        // The reason is given in Portuguese.
        QVERIFY2(shown.endsWith("(“minidic.dat”): o arquivo não existe."), qPrintable(shown));
        // Start-up goes on with an empty list and the usual Genesis window.
        QCOMPARE(other.LstDic()->count(), 0);
        QCOMPARE(other.activeWindow()->windowTitle(), QString("Gênesis  Comentários"));
    }
};

QTEST_MAIN(TstDictionaryPanel)
#include "tst_dictionary_panel.moc"
