// Reading through the main window: navigation, tabs, the context menu,
// chapter formatting and the frame's panels.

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
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include "Fixture.h"
#include "WindowHelpers.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "platform/ImageButton.h"
#include "shell/MainWindow.h"

class TstReading : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Created fresh in init and destroyed in cleanup, so each test starts from a newly opened
    // window showing the introduction of Gênesis in one chapter window.
    std::unique_ptr<MainWindow> w_;

    MainWindow& w() { return *w_; }
    // Unlike the other readers, this returns an empty string when no sub-window is active, so it
    // stays usable after the last window closes.
    QString caption() { return w().activeWindow() ? w().activeWindow()->windowTitle() : QString(); }
    QString status() { return w().LblLivroCap()->text(); }
    QString viewText() { return w().activeChapterView()->text(); }
    // Looks a child up by object name and only warns when it is absent; the tests then use the
    // pointer directly.
    template <typename T> T* child(const char* name) {
        T* c = w().findChild<T*>(name);
        if (!c) qWarning("no %s", name);
        return c;
    }
    void selectBook(const QString& book) {
        // Selects the row without any mouse event and runs MenuClick itself, so no screen position
        // is involved; a name that matches nothing leaves a null current item.
        w().MenuLivros()->setCurrentItem(w().MenuLivros()->findItems(book, Qt::MatchExactly).value(0));
        w().MenuClick();
    }
    void press(Qt::Key key) {
        // Keys go to the chapter view's viewport when a chapter window is active, otherwise to the
        // chapter combo, so a key still reaches the window after the last chapter window closes.
        QTest::keyClick(w().activeChapterView() ? static_cast<QWidget*>(w().activeChapterView()->viewport())
                                                : static_cast<QWidget*>(w().Cap()),
                        key);
        // keyPoll is called at once so the key acts without waiting for TrmTecAtalho;
        // heldKeysAndTheTimer shows that it does nothing once that timer is stopped.
        w().keyPoll();
    }
    QMdiSubWindow* openSearchLikeWindow(const QString& title) {
        // A sub-window holding a bare widget has no chapter view, so the main window treats it as
        // another kind of window, and its title decides the status text.
        auto* s = new QMdiSubWindow;
        s->setWidget(new QWidget);
        s->setWindowTitle(title);
        w().documentArea()->addSubWindow(s);
        // Maximized and made active so the main window reacts to it as the current document
        // window.
        s->showMaximized();
        w().documentArea()->setActiveSubWindow(s);
        return s;
    }

private slots:
    void initTestCase() { writeFixtureBiblia(dir_.path()); }

    void init() {
        // openMainWindow comes from WindowHelpers; a null result fails the test before it runs.
        w_ = openMainWindow(dir_.path());
        QVERIFY(w_);
    }
    void cleanup() { w_.reset(); }

    // ---- navigation

    void chapterButtonsStayInsideTheBook() {
        auto* avancar = child<ImageButton>("CmdAvancar");
        auto* sEsq = child<ImageButton>("SEsq");
        auto* sDir = child<ImageButton>("SDir");
        QVERIFY(sEsq->isVisible());  // the introduction page has no previous chapter
        QVERIFY(!sDir->isVisible());
        // Advancing from the introduction opens chapter 1, which hides SEsq.
        QTest::mouseClick(avancar, Qt::LeftButton);
        QCOMPARE(caption(), QString("Gênesis  1"));
        QVERIFY(!sEsq->isVisible());

        // Judas has a single chapter, so chapter 1 is also the last one: SDir shows and CmdAvancar
        // is disabled.
        selectBook("Judas");
        QTest::mouseClick(avancar, Qt::LeftButton);
        QCOMPARE(caption(), QString("Judas  1"));
        QVERIFY(sDir->isVisible());
        QVERIFY(!avancar->isEnabled());
        QTest::mouseClick(sDir, Qt::LeftButton);  // the disabled look takes the click and does nothing
        QCOMPARE(caption(), QString("Judas  1"));
        // CmdVoltar on chapter 1 goes back to the book's introduction, not to the previous book.
        QTest::mouseClick(child<ImageButton>("CmdVoltar"), Qt::LeftButton);
        QCOMPARE(caption(), QString("Judas  Comentários"));
        QCOMPARE(status(), QString("Judas - Comentários"));
        QVERIFY(sEsq->isVisible());
    }

    void arrowKeys() {
        press(Qt::Key_Left);  // on the introduction page: nothing
        QCOMPARE(caption(), QString("Gênesis  Comentários"));
        press(Qt::Key_Up);  // first book: nothing
        QCOMPARE(w().currentBook(), QString("Gênesis"));
        // Right and Left step through chapters; Down and Up step through books and open the new
        // book on its introduction.
        press(Qt::Key_Right);
        QCOMPARE(caption(), QString("Gênesis  1"));
        QCOMPARE(status(), QString("Gênesis - Capítulo: 1 de 50"));
        press(Qt::Key_Down);
        QCOMPARE(caption(), QString("Êxodo  Comentários"));

        selectBook("Malaquias");
        press(Qt::Key_Down);  // over the separator
        QCOMPARE(w().currentBook(), QString("Mateus"));
        QCOMPARE(caption(), QString("Mateus  Comentários"));
        press(Qt::Key_Up);
        QCOMPARE(w().currentBook(), QString("Malaquias"));

        selectBook("Apocalipse");
        press(Qt::Key_Down);  // last book: nothing
        QCOMPARE(w().currentBook(), QString("Apocalipse"));
        // Index 22 is the last chapter of Apocalipse.
        w().Cap()->setCurrentIndex(22);
        press(Qt::Key_Right);  // last chapter: nothing
        QCOMPARE(caption(), QString("Apocalipse  22"));
    }

    void heldKeysAndTheTimer() {
        // Auto-repeat of a held key does nothing.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        // The last QKeyEvent argument marks the event as auto-repeat; it is sent straight to the
        // viewport and polled, and the caption must not move.
        QApplication::sendEvent(w().activeChapterView()->viewport(), &repeat);
        w().keyPoll();
        QCOMPARE(caption(), QString("Gênesis  Comentários"));
        // The timer drives the keys; stopped, it switches them off.
        QTest::keyClick(w().activeChapterView()->viewport(), Qt::Key_Right);
        // QTRY_COMPARE keeps processing events until TrmTecAtalho has fired and acted on the key.
        QTRY_COMPARE(caption(), QString("Gênesis  1"));
        w().TrmTecAtalho()->stop();
        QTest::keyClick(w().activeChapterView()->viewport(), Qt::Key_Right);
        // With the timer stopped, even an explicit poll leaves the key unhandled.
        w().keyPoll();
        QCOMPARE(caption(), QString("Gênesis  1"));
    }

    void arrowKeysIgnoreOtherWindows() {
        openSearchLikeWindow("Pesquisar");
        // The window titled "Pesquisar" shows "Pesquisa" in the status, disables Cap and shows
        // both disabled-look overlays.
        QCOMPARE(status(), QString("Pesquisa"));
        QVERIFY(!w().Cap()->isEnabled());
        QVERIFY(child<ImageButton>("SDir")->isVisible());
        QVERIFY(child<ImageButton>("SEsq")->isVisible());
        // The key goes to Cap because no chapter window is active, and the book stays Gênesis.
        QTest::keyClick(w().Cap(), Qt::Key_Down);
        w().keyPoll();
        QCOMPARE(w().currentBook(), QString("Gênesis"));
        openSearchLikeWindow("Mapas");
        QCOMPARE(status(), QString("Mapas"));
    }

    void pressingABookFromAnotherWindowOpensAChapterWindow() {
        openSearchLikeWindow("Pesquisar");
        QListWidget* list = w().MenuLivros();
        QListWidgetItem* item = list->findItems("Tito", Qt::MatchExactly).value(0);
        list->scrollToItem(item);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        // One press adds a chapter window beside the first one and the search-like one, making 3,
        // and shows Tito on its introduction.
        QCOMPARE(w().documentArea()->subWindowList().size(), 3);
        QCOMPARE(caption(), QString("Tito  Comentários"));
        QVERIFY(w().Cap()->isEnabled());
    }

    void aPressOnTheBookBoxFromAnotherWindowOpensAChapterWindow() {
        openSearchLikeWindow("Mapas");
        // With a non-chapter window active, pressing the book box opens a chapter window on the
        // current book.
        QTest::mousePress(w().Text1(), Qt::LeftButton);
        QCOMPARE(w().documentArea()->subWindowList().size(), 3);
        QCOMPARE(caption(), QString("Gênesis  Comentários"));
        QTest::mousePress(w().Text1(), Qt::LeftButton);  // a chapter window is active now: nothing more
        QCOMPARE(w().documentArea()->subWindowList().size(), 3);
    }

    void typeAhead() {
        QLineEdit* box = w().Text1();
        box->clear();
        box->setFocus();
        // Typing "sa" picks Salmos, the book it starts, regardless of case, and fills in the rest
        // of the name.
        QTest::keyClicks(box, "sa");
        QCOMPARE(w().currentBook(), QString("Salmos"));
        QCOMPARE(caption(), QString("Salmos  Comentários"));
        QCOMPARE(box->text(), QString("Salmos"));
        // The selection starts where typing stopped: cursor 6 minus 4 selected letters gives 2, so
        // the next key replaces "lmos".
        QCOMPARE(box->cursorPosition() - int(box->selectedText().size()), 2);
        QCOMPARE(box->selectedText(), QString("lmos"));
        QTest::keyClick(box, Qt::Key_X);  // no book continues with "sax"
        QCOMPARE(w().currentBook(), QString("Salmos"));
        // The typed text stays even though no book matches it.
        QCOMPARE(box->text(), QString("Sax"));
        QTest::keyClick(box, Qt::Key_Backspace);  // empties the whole box
        QCOMPARE(box->text(), QString());
        QCOMPARE(w().currentBook(), QString("Salmos"));
    }

    // ---- tabs

    void tabClickReloadsAndCloseReselects() {
        // newWindow adds a second chapter window, which becomes active and then takes Rute chapter
        // 2.
        w().newWindow();
        selectBook("Rute");
        w().Cap()->setCurrentIndex(2);
        QCOMPARE(caption(), QString("Rute  2"));
        QTabBar* tabs = w().tabStrip()->tabBar();
        QCOMPARE(tabs->count(), 2);
        // Each tab's text follows its window's caption.
        QCOMPARE(tabs->tabText(1), QString("Rute  2"));

        // Clicking the first tab loads its chapter again and brings the lists in step.
        int loads = w().chapterLoads();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(caption(), QString("Gênesis  Comentários"));
        QCOMPARE(w().currentBook(), QString("Gênesis"));
        QCOMPARE(w().Cap()->currentText(), QString("0"));
        QCOMPARE(w().Cap()->count(), 51);
        QCOMPARE(status(), QString("Gênesis - Comentários"));
        // The load count is only required to grow.
        QVERIFY(w().chapterLoads() > loads);
        QVERIFY(viewText().contains("Gênesis  Comentários  "));

        // Closing the tab of the active window reveals the other one without reloading it.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(caption(), QString("Rute  2"));
        // Tab 0 is made active again so the close below hits the active window; the load count is
        // taken after that.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        loads = w().chapterLoads();
        // The close button sits on the right side of tab 0.
        qobject_cast<QAbstractButton*>(tabs->tabButton(0, QTabBar::RightSide))->click();
        QCOMPARE(w().documentArea()->subWindowList().size(), 1);
        QCOMPARE(caption(), QString("Rute  2"));
        QCOMPARE(w().currentBook(), QString("Rute"));
        QCOMPARE(w().Cap()->currentText(), QString("2"));
        QCOMPARE(w().Cap()->count(), 5);
        QCOMPARE(status(), QString("Rute - Capítulo: 2 de 4"));
        // The revealed window keeps its page as it was, and no skipped load is left pending.
        QCOMPARE(w().chapterLoads(), loads);
        QCOMPARE(w().state().SkipChapterLoads, 0);
    }

    void rightClickOnATabOpensTheViewMenu() {
        QTabBar* tabs = w().tabStrip()->tabBar();
        QMenu* exibir = w().findChild<QMenu*>("mnExibir");
        // The menu opens without blocking, so the click returns with it visible; this single shot,
        // tied to the menu, closes it 50 ms later, and QTRY_VERIFY waits for that.
        QTimer::singleShot(50, exibir, [exibir] { exibir->close(); });
        QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(0).center());
        QVERIFY(exibir->isVisible());
        QTRY_VERIFY(!exibir->isVisible());
    }

    void closingTheLastWindow() {
        QTabBar* tabs = w().tabStrip()->tabBar();
        qobject_cast<QAbstractButton*>(tabs->tabButton(0, QTabBar::RightSide))->click();
        QVERIFY(w().documentArea()->subWindowList().isEmpty());
        QVERIFY(!w().activeWindow());
        QCOMPARE(status(), QString());
        QVERIFY(!w().Cap()->isEnabled());
        // With no chapter window, these four disabled-look overlays cover their buttons.
        for (const char* name : {"SDir", "SEsq", "dMarca", "dOuvir"}) QVERIFY2(child<ImageButton>(name)->isVisible(), name);
        // Down goes to Cap here and must cope with no active view.
        press(Qt::Key_Down);  // nothing to move
        // A new window then opens on Gênesis again and enables Cap.
        w().newWindow();
        QCOMPARE(caption(), QString("Gênesis  Comentários"));
        QVERIFY(w().Cap()->isEnabled());
    }

    void windowsMenuListsTheWindows() {
        w().newWindow();
        selectBook("Jonas");
        QMenu* janelas = w().findChild<QMenu*>("mnJanelas");
        // Emitting aboutToShow makes the menu rebuild its entries without showing it: one action
        // per window, in window order, with the active one checked.
        QMetaObject::invokeMethod(janelas, "aboutToShow");
        const auto actions = janelas->actions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->text().contains("Gênesis  Comentários"));
        QVERIFY(actions[1]->text().contains("Jonas  Comentários"));
        QVERIFY(actions[1]->isChecked());
        // Triggering an entry activates that window.
        actions[0]->trigger();
        QCOMPARE(caption(), QString("Gênesis  Comentários"));
    }

    // ---- the chapter window

    void contextMenu() {
        selectBook("Salmos");
        w().Cap()->setCurrentIndex(23);
        RichTextView* view = w().activeChapterView();
        const QString text = view->text();
        FrmPopup& menu = w().popup();
        // Presses at the screen point of a text index, waits for the popup and closes it; pointOf
        // comes from WindowHelpers.
        auto rightPress = [&](int index) {
            QTest::mousePress(view->viewport(), Qt::RightButton, {}, pointOf(view, index));
            QTRY_VERIFY(menu.mMenu->isVisible());
            menu.mMenu->close();
        };

        // On the second letter of "texto" in "1 Salmos 23.1 texto do verso".
        rightPress(int(text.indexOf("texto")) + 1);
        QCOMPARE(w().state().PointedWord, QString("texto"));
        // The pointed line keeps the line break in front of it.
        QCOMPARE(w().state().PointedLine, QString("\n1 Salmos 23.1 texto do verso"));
        QCOMPARE(menu.Mpesquisar->text(), QString("Pesquisar 'texto'"));
        // Tools that are not part of the program yet stay disabled.
        QCOMPARE(menu.Mpesquisar->isEnabled(), w().available(MainWindow::Tool::Search));
        // That line is 29 characters long, under the 30 needed, so voice stays off here even when
        // speech is available.
        QCOMPARE(menu.mVoice->isEnabled(), w().available(MainWindow::Tool::Speech) && w().state().PointedLine.size() >= 30);
        QCOMPARE(menu.mMarcar->isEnabled(), w().available(MainWindow::Tool::Marks));
        // mLimpar stays off whatever tools are available.
        QVERIFY(!menu.mLimpar->isEnabled());

        // On "23.1": the full stop cuts the word.
        rightPress(int(text.indexOf("23.1")) + 1);
        QCOMPARE(w().state().PointedWord, QString("23"));

        // On the heading: a short line, no verse to hear; a one-letter word.
        rightPress(int(text.indexOf("Salmos  23")) + 2);
        QVERIFY(!menu.mVoice->isEnabled());
        // Index plus 2 lands on the "o" of "do".
        rightPress(int(text.indexOf(" do ")) + 2);
        QCOMPARE(menu.Mpesquisar->text(), QString("Pesquisar 'do'"));

        // The playback entries stay hidden while nothing is being read.
        QVERIFY(!menu.mExecutar->isVisible() && !menu.mPausa->isVisible() && !menu.mParar->isVisible());
        QCOMPARE(menu.DicShow->text(), QString("Exibir Dicionário Bíblico"));
        // With the dictionary open, the next popup offers to hide it, and triggering that entry
        // closes it.
        w().showDictionary(true);
        rightPress(int(text.indexOf("texto")) + 1);
        QCOMPARE(menu.DicShow->text(), QString("Ocultar Dicionário Bíblico"));
        menu.DicShow->trigger();
        QVERIFY(!w().dictionaryOpen());
    }

    void formatting() {
        selectBook("Rute");
        w().Cap()->setCurrentIndex(3);
        RichTextView* view = w().activeChapterView();
        const QString text = view->text();
        // Wraps the WindowHelpers formatAt for this view.
        auto formatAt = [&](int index) { return ::formatAt(view, index); };
        const QColor verse(180, 0, 70);
        for (const QString& styled : {QString("Rute  3"), QString("\n1 R"), QString("3.2 t")}) {
            // For "\n1 R" the newline is skipped so the check lands on the verse number; the other
            // two are checked at their first character.
            const int at = int(text.indexOf(styled)) + (styled.startsWith('\n') ? 1 : 0);
            QCOMPARE(formatAt(at).fontWeight(), int(QFont::Bold));
            QCOMPARE(formatAt(at).foreground().color(), verse);
        }
        // The first character, a space, stays plain; so does the verse text.
        QCOMPARE(formatAt(0).fontWeight(), int(QFont::Normal));
        QCOMPARE(formatAt(int(text.indexOf("texto"))).fontWeight(), int(QFont::Normal));
        // Verse text is set in 10 point.
        QCOMPARE(formatAt(int(text.indexOf("texto"))).fontPointSize(), 10.0);
        QCOMPARE(view->selStart(), 0);

        // A searched word is coloured in the key-word colour, whatever its case.
        w().HighlightSearchWordInChapter("TEXTO");
        // Highlighting ignores case: "TEXTO" colours "texto". The view must be repainting again
        // afterwards.
        QCOMPARE(formatAt(int(text.indexOf("texto"))).foreground().color(), QColor(255, 0, 0));
        QVERIFY(view->updatesEnabled());

        // Choosing the book again reloads its introduction, where the heading word "Comentários"
        // is bold.
        selectBook("Rute");
        QCOMPARE(formatAt(int(view->text().indexOf("Comentários"))).fontWeight(), int(QFont::Bold));
    }

    void currentSettingsCarryOver() {
        w().state().currentSettings.fontSize = 14;
        // Colours are stored as 0x00BBGGRR, so 0x00FF0000 puts FF in the blue byte and reads back
        // as QColor(0, 0, 255).
        w().state().currentSettings.textColour = 0x00FF0000;  // blue
        w().state().currentSettings.backgroundColour = 0x00E0FFFF;
        // SetCorAtual applies currentSettings to the active view.
        w().SetCorAtual();
        RichTextView* view = w().activeChapterView();
        QTextCursor c(view->document());
        // indexToDocPos maps a plain-text index to a document position; plus 1 because charFormat
        // reports the character before the cursor, here the word's first letter.
        c.setPosition(view->indexToDocPos(int(view->text().indexOf("Introdução"))) + 1);
        QCOMPARE(c.charFormat().fontPointSize(), 14.0);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 255));
        // The background is compared as the raw stored value.
        QCOMPARE(view->backColor(), 0x00E0FFFFu);
        // The next chapter loaded into the view keeps them.
        w().Cap()->setCurrentIndex(4);
        c = QTextCursor(view->document());
        c.setPosition(view->indexToDocPos(int(view->text().indexOf("texto"))) + 1);
        QCOMPARE(c.charFormat().fontPointSize(), 14.0);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 255));
        // Loading the new chapter also puts the caret back at the start.
        QCOMPARE(view->selStart(), 0);
    }

    // ---- the frame

    void panelsShowHideAndReset() {
        // These are the book list, toolbar and dictionary panels that the View actions toggle.
        QWidget* books = w().findChild<QWidget*>("PicTools3");
        QWidget* toolbar = w().findChild<QWidget*>("PicTools0");
        QWidget* dictionary = w().findChild<QWidget*>("PicTools2");
        QAction* livros = child<QAction>("mnuView3");
        // The document area takes the space freed by the hidden book panel and gives it back
        // exactly when the panel returns.
        const int documentWidth = w().documentArea()->width();
        livros->trigger();
        QVERIFY(!livros->isChecked());
        QVERIFY(!books->isVisible());
        QVERIFY(w().documentArea()->width() > documentWidth);
        livros->trigger();
        QVERIFY(books->isVisible());
        QCOMPARE(w().documentArea()->width(), documentWidth);

        child<QAction>("mnuView6")->trigger();  // tabs below
        QVERIFY(w().tabStrip()->tabsBelow());
        child<QAction>("mnuView0")->trigger();  // hide the toolbar
        QVERIFY(!toolbar->isVisible());
        child<QAction>("mnuView4")->trigger();  // open the dictionary
        // The open dictionary panel is 207 pixels wide.
        QCOMPARE(dictionary->width(), 207);

        // mnPadrao restores the default layout: panels shown, the dictionary collapsed to 3
        // pixels, tabs on top, and the View checks set to match.
        child<QAction>("mnPadrao")->trigger();
        QVERIFY(toolbar->isVisible());
        QVERIFY(books->isVisible());
        QVERIFY(w().findChild<QWidget*>("PicTools1")->isVisible());
        QCOMPARE(dictionary->width(), 3);
        QVERIFY(!w().tabStrip()->tabsBelow());
        QVERIFY(!child<QAction>("mnuView4")->isChecked());
        QVERIFY(!child<QAction>("mnuView6")->isChecked());
        for (const char* name : {"mnuView0", "mnuView1", "mnuView3"}) QVERIFY2(child<QAction>(name)->isChecked(), name);
        QCOMPARE(child<QAction>("mnPadrao")->shortcut(), QKeySequence(Qt::Key_F12));
    }

    void aLowWindowKeepsTheListHeights() {
        QListWidget* list = w().MenuLivros();
        const int listHeight = list->height();
        QVERIFY(listHeight > 100);
        w().resize(1100, 260);
        QVERIFY(w().findChild<QTimer*>("Timer1")->isActive());  // the second layout pass comes 10 ms later
        QTRY_VERIFY(!w().findChild<QTimer*>("Timer1")->isActive());
        // The layout works in units of 15 per pixel, so h is the book panel height in those units.
        const int h = w().findChild<QWidget*>("PicTools3")->height() * 15;
        // Below 3770 units the panel has shrunk to fit the low window, while the list keeps its
        // height.
        QVERIFY(h < 3770);
        QCOMPARE(list->height(), listHeight);
        // Picfim sits 230 units above h, converted back to pixels with rounding: a 200-pixel panel
        // gives h = 3000 and y = (3000 - 230 + 7) / 15 = 185.
        QCOMPARE(w().findChild<QWidget*>("Picfim")->y(), (h - 230 + 7) / 15);
    }

    void menusAndNames() {
        const char* items[] = {"mnNovo", "mnAbrirNovaPEsquisa", "mnVerMapas", "mnPesos", "mnSair", "mnOuvir", "mnMarcado",
                               "mnImprimir", "mnExportar", "mnConfig", "mnDica", "mnSuporte", "mnAtualizacoes",
                               "mnAjuda", "mnSobre"};
        // Each menu action must exist under its object name.
        for (const char* name : items) QVERIFY2(child<QAction>(name), name);
        QCOMPARE(child<QAction>("mnNovo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(child<QAction>("mnImprimir")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(child<QAction>("mnAjuda")->shortcut(), QKeySequence(Qt::Key_F1));
        // Every toolbar button here, and each input field below, needs a non-empty accessible
        // name.
        for (const char* name : {"CmdNovo", "CmdBusca", "CmdMapas", "CmdPesos", "CmdImprimir", "CmdSalvar", "CmdOuvir",
                                 "CmdMarcador", "CmdVoltar", "CmdAvancar", "Image3"})
            QVERIFY2(!child<QWidget>(name)->accessibleName().isEmpty(), name);
        for (const char* name : {"MenuLivros", "Cap", "Text1", "TxtPesquisar", "TxtLivro"})
            QVERIFY2(!w().findChild<QWidget*>(name)->accessibleName().isEmpty(), name);

        // mnNovo and CmdNovo each add one chapter window: from 1 to 2, then 3.
        child<QAction>("mnNovo")->trigger();
        QCOMPARE(w().documentArea()->subWindowList().size(), 2);
        QTest::mouseClick(child<ImageButton>("CmdNovo"), Qt::LeftButton);
        QCOMPARE(w().documentArea()->subWindowList().size(), 3);
    }

    void aboutBoxShowsTheCredit() {
        QString shown;
        // The callback checks the dialog's name and reads its credit label.
        closeNextModal([&](QWidget* box) {
            shown = box->findChild<QLabel*>("LblSobre")->text();
            QCOMPARE(box->objectName(), QString("frmAbout"));
        });
        child<QAction>("mnSobre")->trigger();
        QVERIFY(shown.contains("Bíblia Livre (BLIVRE)"));
        // The about text must include the ORVALEN_VERSION macro's value.
        QVERIFY(shown.contains(ORVALEN_VERSION));
    }

    void hoverPictures() {
        auto moveOver = [](QWidget* target) {
            // A synthetic move at (2, 2) inside the target, with no button held, is enough to set
            // or clear a hover picture.
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        };
        auto* novo = child<ImageButton>("CmdNovo");
        // A null picture is the plain look; a hovered button gets a picture.
        QVERIFY(novo->picture().isNull());
        moveOver(novo);
        QVERIFY(!novo->picture().isNull());
        // Moving onto mMouseUp0 clears the previous hover.
        moveOver(child<ImageButton>("mMouseUp0"));
        QVERIFY(novo->picture().isNull());
        moveOver(novo);
        moveOver(w().findChild<QWidget*>("PictopMenu"));  // the background clears it too
        QVERIFY(novo->picture().isNull());
        // Going straight from one button to the next, only the second looks pointed at.
        auto* busca = child<ImageButton>("CmdBusca");
        moveOver(novo);
        moveOver(busca);
        QVERIFY(novo->picture().isNull());
        QVERIFY(!busca->picture().isNull());
        // Every tool is live: none shows the disabled look.
        for (const char* name : {"CmdMapas", "CmdPesos", "CmdImprimir", "CmdSalvar", "CmdOuvir", "CmdMarcador"})
            QVERIFY2(child<ImageButton>(name)->isEnabled(), name);
    }
};

// QTEST_MAIN runs the slots in order, with init before and cleanup after each test.
QTEST_MAIN(TstReading)
#include "tst_reading.moc"
