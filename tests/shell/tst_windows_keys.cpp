// The lists always describe the window shown, windows close one way, a
// press beside a verse points at it, and the keyboard reaches everything.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "Fixture.h"
#include "WindowHelpers.h"
#include "platform/ImageButton.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "shell/MainWindow.h"

// Every slot gets a fresh MainWindow over the same fixture directory: initTestCase writes the
// fixture once, init opens a window and cleanup destroys it, so window state never carries over
// between slots, while files written into dir_ stay for later slots.
class TstWindowsKeys : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Owned by the test and reset in cleanup, so each slot starts from the window that init
    // opened.
    std::unique_ptr<MainWindow> w_;

    MainWindow& w() { return *w_; }
    // Gives an empty string when no subwindow is active, so the caption can still be compared
    // after the last window has closed.
    QString caption() { return w().activeWindow() ? w().activeWindow()->windowTitle() : QString(); }
    QString status() { return w().LblLivroCap()->text(); }
    // Selects the book row by its exact name, opens it with MenuClick, then sets the chapter box;
    // value(0) gives a null item when no row matches, instead of an out-of-range access.
    void open(const QString& book, int chapter) {
        w().MenuLivros()->setCurrentItem(w().MenuLivros()->findItems(book, Qt::MatchExactly).value(0));
        w().MenuClick();
        // The chapter is an index into Cap; open("Gênesis", 3) leaves the box showing "3", so for
        // these books index and chapter number agree.
        w().Cap()->setCurrentIndex(chapter);
    }
    // keyPoll runs after every synthetic key click, so its work is done before the test reads any
    // state.
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(target, key, mods);
        w().keyPoll();
    }
    // Two chapter windows: Gênesis 3 (first) and Rute 2 (active).
    QMdiSubWindow* twoWindows() {
        // The order matters: Gênesis is opened in the first window, then a new window gets Rute,
        // which is left active.
        open("Gênesis", 3);
        QMdiSubWindow* first = w().activeWindow();
        w().newWindow();
        open("Rute", 2);
        return first;
    }
    // Checks the book list, the chapter box and the status label together, since all three must
    // follow the window shown.
    void expectListsOn(const QString& book, const QString& chapter, const QString& line) {
        QCOMPARE(w().currentBook(), book);
        QCOMPARE(w().Cap()->currentText(), chapter);
        QCOMPARE(status(), line);
    }

private slots:
    // The fixture Bible is written once for all slots.
    void initTestCase() { writeFixtureBiblia(dir_.path()); }
    void init() {
        w_ = openMainWindow(dir_.path());
        // Fails the slot at once when the main window could not be opened over the fixture.
        QVERIFY(w_);
    }
    void cleanup() { w_.reset(); }

    // ---- the lists follow the window shown

    void theWindowsMenuBringsTheListsInStep() {
        QMdiSubWindow* first = twoWindows();
        QMenu* janelas = w().findChild<QMenu*>("mnJanelas");
        // aboutToShow is invoked by hand so the menu fills its actions without being shown; action
        // 0 stands for the first window.
        QMetaObject::invokeMethod(janelas, "aboutToShow");
        // The load count is noted before the switch so that the check after it proves the lists
        // were restored without loading the chapter again.
        const int loads = w().chapterLoads();
        janelas->actions().at(0)->trigger();
        QCOMPARE(w().activeWindow(), first);
        expectListsOn("Gênesis", "3", "Gênesis - Capítulo: 3 de 50");
        QCOMPARE(w().chapterLoads(), loads);  // nothing was loaded again
        // → moves this window on, in its own book.
        press(w().activeChapterView()->viewport(), Qt::Key_Right);
        QCOMPARE(caption(), QString("Gênesis  4"));
        QVERIFY(w().activeChapterView()->text().contains("Gênesis 4.1 texto"));
    }

    void ctrlTabStepsThroughTheTabsInStep() {
        QMdiSubWindow* first = twoWindows();
        QMdiSubWindow* second = w().activeWindow();
        // Ctrl+Tab goes from Rute 2 back to the first window, and Ctrl+Shift+Backtab returns; each
        // step must also bring the lists and status line along.
        press(w().activeChapterView(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w().activeWindow(), first);
        expectListsOn("Gênesis", "3", "Gênesis - Capítulo: 3 de 50");
        press(w().activeChapterView(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w().activeWindow(), second);
        expectListsOn("Rute", "2", "Rute - Capítulo: 2 de 4");
    }

    // ---- windows close one way

    void theToolkitsClosePathsGoThroughTheTab() {
        QMdiSubWindow* first = twoWindows();
        // The toolkit's own Ctrl+W and Ctrl+F4 end in a close request.
        w().activeWindow()->close();
        // QTRY_COMPARE waits because the close may finish later through the event loop.
        QTRY_COMPARE(w().documentArea()->subWindowList().size(), 1);
        QCOMPARE(w().activeWindow(), first);
        expectListsOn("Gênesis", "3", "Gênesis - Capítulo: 3 de 50");
        QVERIFY(!first->systemMenu());  // no window menu of the toolkit's
        first->close();
        QTRY_VERIFY(w().documentArea()->subWindowList().isEmpty());
        // With no window left, the status line is empty and the chapter box disabled, while the
        // three buttons stay visible.
        QCOMPARE(status(), QString());
        QVERIFY(!w().Cap()->isEnabled());
        for (const char* name : {"SDir", "SEsq", "dMarca"})
            QVERIFY2(w().findChild<ImageButton*>(name)->isVisible(), name);
    }

    void aRightClickOnATabShowsOnlyOurMenu() {
        w().newSearch();
        QTabBar* tabs = w().tabStrip()->tabBar();
        QMenu* exibir = w().findChild<QMenu*>("mnExibir");
        // Tab 1 is the search tab made by newSearch, tab 0 the chapter tab the window opened with.
        for (int tab : {1, 0}) {  // the search tab, then the chapter tab
            const QPoint at = tabs->tabRect(tab).center();
            // Whatever menu opens is noted and closed, so that a menu run in a loop of its own returns.
            QStringList shown;
            QTimer watch;
            // Every 10 ms the timer looks for an active popup, records it and closes it; without
            // this a menu with its own event loop would never return and the test would hang.
            connect(&watch, &QTimer::timeout, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    // The View menu is recorded by name and any other menu by the text of its
                    // first action, so an unexpected menu shows up in the failure output.
                    shown << (menu == exibir ? QString("Exibir") : menu->actions().value(0)->text());
                    menu->close();
                }
            });
            watch.start(10);
            // Both a right click and an explicit context-menu event are sent, so a menu opened by
            // either path is caught.
            QTest::mouseClick(tabs, Qt::RightButton, {}, at);
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
            QApplication::sendEvent(tabs, &menuEvent);
            // 60 ms leaves the 10 ms timer several chances to see and close a menu.
            QTest::qWait(60);
            // Only the chapter tab may open a menu, and only the View menu; the search tab opens
            // none.
            QCOMPARE(shown, tab == 0 ? QStringList{"Exibir"} : QStringList{});
        }
    }

    void tabsBelowKeepTheirCloseButtons() {
        QTabBar* tabs = w().tabStrip()->tabBar();
        QAction* below = w().findChild<QAction*>("mnuView6");
        // Triggered before each of the two newWindow calls; with the window from init that makes
        // three tabs, each of which must keep its close button.
        below->trigger();
        w().newWindow();
        below->trigger();
        w().newWindow();
        QCOMPARE(tabs->count(), 3);
        for (int i = 0; i < tabs->count(); ++i) QVERIFY2(tabs->tabButton(i, QTabBar::RightSide), qPrintable(tabs->tabText(i)));
        w().findChild<QAction*>("mnPadrao")->trigger();  // F12
        for (int i = 0; i < tabs->count(); ++i) QVERIFY(tabs->tabButton(i, QTabBar::RightSide));
    }

    void aRefusedLoadKeepsTheCaption() {
        open("Rute", 2);
        // The row just after Malaquias is taken as a separator; selecting it must not replace the
        // chapter shown.
        const int separator = int(w().MenuLivros()->row(w().MenuLivros()->findItems("Malaquias", Qt::MatchExactly)[0])) + 1;
        w().MenuLivros()->setCurrentRow(separator);
        press(w().activeChapterView()->viewport(), Qt::Key_Right);
        QCOMPARE(caption(), QString("Rute  2"));
        // The back button must refuse the same load, leaving both the caption and the text of Rute
        // 2.
        QTest::mouseClick(w().findChild<ImageButton*>("CmdVoltar"), Qt::LeftButton);
        QCOMPARE(caption(), QString("Rute  2"));
        QVERIFY(w().activeChapterView()->text().contains("Rute 2.1 texto"));
    }

    // ---- a press beside a verse points at it

    void aPressBesideOrBelowAVersePointsAtIt() {
        open("Rute", 2);
        RichTextView* v = w().activeChapterView();
        const QString text = v->text();
        // pointOf gives the position of a character five past the start of verse 2; the press then
        // goes at that height 30 px from the right edge, beside the text.
        const QPoint end = pointOf(v, int(text.indexOf("2 Rute 2.2")) + 5);
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, QPoint(v->viewport()->width() - 30, end.y()));
        // The pointed line is kept with its leading newline.
        QCOMPARE(w().state().PointedLine, QString("\n2 Rute 2.2 texto do verso"));
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, QPoint(v->viewport()->width() - 30, end.y()));
        // Below the last line: the last verse.
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, QPoint(40, v->viewport()->height() - 5));
        QCOMPARE(w().state().PointedLine, QString("\n3 Rute 2.3 texto do verso"));
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, QPoint(40, v->viewport()->height() - 5));
    }

    void anEmptyLineIsNeverMarked() {
        open("Rute", 2);
        RichTextView* v = w().activeChapterView();
        const QString text = v->text();
        // The empty line under the heading.
        const int emptyLine = int(text.indexOf("\r\n\r\n")) + 2;
        const QPoint p = pointOf(v, emptyLine);
        // A right press opens the popup menu, which is closed at once so that the test can go on.
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, QPoint(p.x() + 20, p.y()));
        w().popup().mMenu->close();
        QCOMPARE(w().state().PointedLine.trimmed(), QString());
        QVERIFY(!w().popup().mMarcar->isEnabled());
        // The Mark action is forced on and triggered to prove its handler refuses too: no mark in
        // listPen and no cMar.ini written to the directory.
        w().popup().mMarcar->setEnabled(true);
        w().popup().mMarcar->trigger();
        QVERIFY(w().state().listPen.empty());
        QVERIFY(!QFileInfo::exists(dir_.filePath("cMar.ini")));
    }

    // ---- keys

    void theBookBoxTakesLeftAndRightAfterTyping() {
        QLineEdit* box = w().Text1();
        QTest::mouseClick(box, Qt::LeftButton);  // a click empties the box
        // Typing "rut" opens Rute on its commentary; Right and Left then step through its
        // chapters.
        QTest::keyClicks(box, "rut");
        QCOMPARE(caption(), QString("Rute  Comentários"));
        press(box, Qt::Key_Right);
        QCOMPARE(caption(), QString("Rute  1"));
        press(box, Qt::Key_Right);
        QCOMPARE(caption(), QString("Rute  2"));
        press(box, Qt::Key_Left);
        QCOMPARE(caption(), QString("Rute  1"));
        press(box, Qt::Key_Down);
        // Down leaves the typed book for the next one in the list, opening it on its commentary.
        QCOMPARE(caption(), QString("I Samuel  Comentários"));
    }

    void tabReachesEveryControl() {
        // Showing the dictionary adds its search box and list to the Tab order.
        w().findChild<QAction*>("mnuView4")->trigger();  // the dictionary too
        RichTextView* text = w().activeChapterView();
        text->setFocus();
        QStringList forward;
        // Eight presses from the chapter view go through the seven controls and back to
        // TxtPesquisar, proving the Tab order is a closed cycle; seven Backtabs walk it in
        // reverse.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(forward, QStringList({"TxtPesquisar", "Text1", "MenuLivros", "Cap", "txtPesqDic", "LstDic", "TxtLivro",
                                       "TxtPesquisar"}));
        QStringList back;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(back, QStringList({"TxtLivro", "LstDic", "txtPesqDic", "Cap", "MenuLivros", "Text1", "TxtPesquisar"}));
        // Reached by Tab, the book list keeps the focus; Enter opens the book.
        w().MenuLivros()->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), w().MenuLivros());
        // Down in the focused list moves from Gênesis to Êxodo and opens it on its commentary.
        press(w().MenuLivros(), Qt::Key_Down);
        QCOMPARE(w().currentBook(), QString("Êxodo"));
        QCOMPARE(caption(), QString("Êxodo  Comentários"));
    }

    void ctrlFGoesToTheSearchBox() {
        // The books panel is hidden first, so Ctrl+F must show the search box again as well as
        // give it the focus.
        w().findChild<QAction*>("mnuView3")->trigger();  // the books panel hidden
        QVERIFY(!w().findChild<QLineEdit*>("TxtPesquisar")->isVisible());
        QTest::keyClick(w().activeChapterView(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit* box = w().findChild<QLineEdit*>("TxtPesquisar");
        QVERIFY(box->isVisible());
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // ---- the toolbar and the books panel

    void aPressOnAButtonsCaptionReachesIt() {
        auto* busca = w().findChild<ImageButton*>("CmdBusca");
        // The caption is drawn in the bottom part of the button.
        const QPoint onCaption = busca->mapTo(&w(), QPoint(busca->width() / 2, busca->height() - 4));
        QCOMPARE(w().childAt(onCaption), busca);
        // The click, given in the button's own coordinates, must open the search window, whose
        // caption is "Pesquisar".
        QTest::mouseClick(w().childAt(onCaption), Qt::LeftButton, {}, QPoint(busca->width() / 2, busca->height() - 4));
        QCOMPARE(caption(), QString("Pesquisar"));
    }

    void theBooksPanelHasNoEmptyBand() {
        auto* hint = w().findChild<QLabel*>("LblDicaLivros");
        QListWidget* list = w().MenuLivros();
        const int hintBottom = hint->mapTo(&w(), QPoint(0, hint->height())).y();
        const int listTop = list->mapTo(&w(), QPoint(0, 0)).y();
        // The gap between the hint and the list may be at most 12 px, and the two must not
        // overlap.
        QVERIFY2(listTop - hintBottom <= 12, qPrintable(QString::number(listTop - hintBottom)));
        QVERIFY(listTop >= hintBottom);
    }
};

QTEST_MAIN(TstWindowsKeys)
#include "tst_windows_keys.moc"
