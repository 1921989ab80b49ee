/*
 * Runs the main window against a fixture scripture written into a temporary directory. It checks
 * what the window shows at start, how the book list and chapter combo drive the active chapter
 * window, and how damaged or missing data is reported. Each test builds its own window through
 * open(), which loads the data directory before showing it, so every case starts on the
 * introduction page of Gênesis. The fixture is written once in initTestCase and shared by all
 * tests, while damaged variants go into their own temporary directories. Startup through
 * startOrvalen is checked separately, including the tip on a first run and the refusal to open
 * without scripture.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Fixture.h"
#include "platform/RichTextView.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

class TstMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Returns null when load fails and drops the error text, so callers check the pointer with
    // QVERIFY. The window is sized and shown because the tests press list items by their on-screen
    // rectangles and compare visibility.
    std::unique_ptr<MainWindow> open(const QString& dataDir) {
        auto w = std::make_unique<MainWindow>();
        QString error;
        if (!w->load(dataDir, &error)) return nullptr;
        w->resize(1000, 700);
        w->show();
        return w;
    }
    // These read the active chapter window's caption, the book-and-chapter status label and the
    // active view's plain text; none checks for null, so a chapter window must be active.
    static QString caption(MainWindow& w) { return w.activeWindow()->windowTitle(); }
    static QString status(MainWindow& w) { return w.LblLivroCap()->text(); }
    static QString viewText(MainWindow& w) { return w.activeChapterView()->text(); }
    static void pressBook(MainWindow& w, const QString& book) {
        QListWidget* list = w.MenuLivros();
        // value(0) yields null when no row matches exactly, which QVERIFY then reports.
        QListWidgetItem* item = list->findItems(book, Qt::MatchExactly).value(0);
        QVERIFY(item);
        // Scrolling first keeps the item inside the viewport, so its visual rectangle gives a
        // point that really hits it; press and release are sent separately at that centre, like a
        // real click.
        list->scrollToItem(item);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        writeFixtureBiblia(dir_.path());
    }

    void startsOnTheIntroductionOfGenesis() {
        auto w = open(dir_.path());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Orvalen"));
        // The list holds the books plus one separator row.
        QCOMPARE(w->MenuLivros()->count(), 67);
        QCOMPARE(w->documentArea()->subWindowList().size(), 1);
        QCOMPARE(caption(*w), QString("Gênesis  Comentários"));
        QCOMPARE(status(*w), QString("Gênesis - Comentários"));
        // The combo holds one entry per chapter plus "0" for the introduction: Gênesis, with 50
        // chapters, gives 51.
        QCOMPARE(w->Cap()->count(), 51);
        QCOMPARE(w->Cap()->currentText(), QString("0"));
        // The page uses CRLF line ends and begins with a line of two spaces, then the heading with
        // the book and page name.
        QVERIFY(viewText(*w).startsWith("  \r\nGênesis  Comentários  \r\n\r\nIntrodução ao livro de Gênesis\r\n"));
        // The caret is left at the start of the page after loading.
        QCOMPARE(w->activeChapterView()->selStart(), 0);
        QCOMPARE(w->chapterLoads(), 2);  // the new window loads its page, then again with the current colours
    }

    void pressingABookShowsItsIntroduction() {
        auto w = open(dir_.path());
        // The chapter window stays the active one while the book list has the focus.
        QApplication::setActiveWindow(w.get());
        w->MenuLivros()->setFocus();
        QApplication::processEvents();
        QVERIFY(w->activeChapterView());
        pressBook(*w, "Salmos");
        // Salmos gives 151 entries, 150 chapters plus the introduction, and pressing a book resets
        // the combo to "0".
        QCOMPARE(w->Cap()->count(), 151);
        QCOMPARE(w->Cap()->currentText(), QString("0"));
        QCOMPARE(caption(*w), QString("Salmos  Comentários"));
        QCOMPARE(status(*w), QString("Salmos - Comentários"));
        QVERIFY(viewText(*w).startsWith("  \r\nSalmos  Comentários  \r\n"));

        pressBook(*w, "Obadias");
        // Obadias has a single chapter, so the combo holds only "0" and "1".
        QCOMPARE(w->Cap()->count(), 2);
        QCOMPARE(caption(*w), QString("Obadias  Comentários"));
    }

    void choosingAChapterShowsIt() {
        auto w = open(dir_.path());
        pressBook(*w, "Salmos");
        // Index 119 is chapter 119 because index 0 is the introduction; the status counts chapters
        // without it, hence "de 150".
        w->Cap()->setCurrentIndex(119);
        QCOMPARE(caption(*w), QString("Salmos  119"));
        QCOMPARE(status(*w), QString("Salmos - Capítulo: 119 de 150"));
        // The whole page is compared: heading, a blank line, then each verse as its number
        // followed by the verse text.
        QCOMPARE(viewText(*w), QString("  \r\nSalmos  119  \r\n\r\n1 Salmos 119.1 texto do verso\r\n"
                                       "2 Salmos 119.2 texto do verso\r\n3 Salmos 119.3 texto do verso\r\n"));
    }

    void theLastChapterEndsAtTheBooksClosingKey() {
        auto w = open(dir_.path());
        pressBook(*w, "Apocalipse");
        w->Cap()->setCurrentIndex(22);
        QCOMPARE(caption(*w), QString("Apocalipse  22"));
        QVERIFY(viewText(*w).endsWith("3 Apocalipse 22.3 texto do verso\r\n"));
        // The page must stop after verse 3 of chapter 22, with nothing from the file's keys after
        // it.
        QVERIFY(!viewText(*w).contains('#'));
        QVERIFY(!viewText(*w).contains('>'));
    }

    void theSeparatorChangesNothing() {
        auto w = open(dir_.path());
        pressBook(*w, "Rute");
        w->Cap()->setCurrentIndex(2);
        const QString before = viewText(*w);
        const int loads = w->chapterLoads();
        // The separator row is 43 hyphens; pressing it must leave the book, chapter, page text and
        // load count as they were.
        pressBook(*w, QString(43, '-'));
        QCOMPARE(w->Cap()->count(), 5);  // still Rute's chapters
        QCOMPARE(w->Cap()->currentText(), QString("2"));
        QCOMPARE(caption(*w), QString("Rute  2"));
        QCOMPARE(viewText(*w), before);
        QCOMPARE(w->chapterLoads(), loads);
    }

    void aPendingSkipSwallowsOneLoad() {
        auto w = open(dir_.path());
        const QString before = viewText(*w);
        const int loads = w->chapterLoads();
        // SkipChapterLoads counts pending chapter changes that must not reload the view; the combo
        // change consumes it and drops it back to 0.
        w->state().SkipChapterLoads = 1;
        w->Cap()->setCurrentIndex(2);
        QCOMPARE(w->state().SkipChapterLoads, 0);
        QCOMPARE(viewText(*w), before);
        QCOMPARE(w->chapterLoads(), loads);
        QCOMPARE(status(*w), QString("Gênesis - Capítulo: 2 de 50"));  // the status line still follows
        w->Cap()->setCurrentIndex(3);
        // With the skip used up, the next change loads the page again.
        QCOMPARE(w->chapterLoads(), loads + 1);
        QVERIFY(viewText(*w).contains("Gênesis  3  "));
    }

    void missingKeysShowANoticeInThePage() {
        // Chapter 2 loses its closing key, 3 its own key, 4 the book's closing key.
        QTemporaryDir damaged;
        // The second argument lists the keys the fixture leaves out of the file.
        writeFixtureBiblia(damaged.path(), {">Rute [3]", ">Rute [5]"});
        auto w = open(damaged.path());
        // Told once, naming the first part missing; the program goes on.
        QStringList told;
        // showStartupNotices shows its message box modally, so this timer fires inside the box's
        // event loop every 20 ms, records objectName and text, and closes the box to let the call
        // return.
        QTimer t;
        t.setInterval(20);
        connect(&t, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told << box->objectName() + "|" + box->text();
                box->close();
            }
        });
        t.start();
        w->showStartupNotices();
        // A second call must not show the notice again.
        w->showStartupNotices();
        t.stop();
        QCOMPARE(told.size(), 1);
        // The text names only the first missing part, Rute 3.
        QVERIFY2(told[0].startsWith("MsgBibliaDanificada|O arquivo “biblia.Txt” está danificado: falta Rute 3 "),
                 qPrintable(told[0]));
        pressBook(*w, "Rute");
        w->Cap()->setCurrentIndex(1);
        QVERIFY(viewText(*w).contains("Rute  1  "));
        // Each page that cannot be cut shows its heading and a word on it;
        // the status line and the tab tell the same chapter.
        for (int chapter : {2, 3, 4}) {
            w->Cap()->setCurrentIndex(chapter);
            const QString n = QString::number(chapter);
            QVERIFY(viewText(*w).startsWith("  \r\nRute  " + n + "  \r\n"));
            QVERIFY(viewText(*w).contains("Esta página falta no arquivo “biblia.Txt”"));
            // Rute has 4 chapters, so each status reads "de 4", even for pages that could not be
            // cut.
            QCOMPARE(status(*w), "Rute - Capítulo: " + n + " de 4");
            QCOMPARE(caption(*w), "Rute  " + n);
        }
        // A whole file: nothing to tell.
        auto whole = open(dir_.path());
        told.clear();
        t.start();
        whole->showStartupNotices();
        t.stop();
        QCOMPARE(told, QStringList{});
    }

    void aMissingIntroductionPageAtStart() {
        QTemporaryDir damaged;
        writeFixtureBiblia(damaged.path(), {">Gênesis [0]"});
        auto w = open(damaged.path());
        QVERIFY(w);
        QCOMPARE(caption(*w), QString("Gênesis  Comentários"));
        QCOMPARE(status(*w), QString("Gênesis - Comentários"));
        QVERIFY(viewText(*w).startsWith("  \r\nGênesis  Comentários  \r\n"));
        QVERIFY(viewText(*w).contains("Esta página falta"));
    }

    void openBookInNewWindow() {
        auto w = open(dir_.path());
        w->OpenBookInNewWindow("3", "Marcos");
        QCOMPARE(w->documentArea()->subWindowList().size(), 2);
        QCOMPARE(w->currentBook(), QString("Marcos"));
    }

    void sairClosesTheMainWindow() {
        auto w = open(dir_.path());
        QVERIFY(w->isVisible());
        QAction* sair = w->findChild<QAction*>("mnSair");
        QVERIFY(sair);
        QCOMPARE(sair->text(), QString("Sair"));
        sair->trigger();
        QVERIFY(!w->isVisible());
    }

    void startUpShowsTheMainWindow() {
        StartupOptions options;
        options.dataDir = dir_.path();
        options.splashWait = false;
        // A first run (no Settings.ini) shows the tip over the main window.
        QString tip;
        // closeNextModal hands the next modal widget to the callback; its objectName shows which
        // dialog came up.
        closeNextModal([&](QWidget* box) { tip = box->objectName(); });
        auto w = startOrvalen(options);
        QCOMPARE(tip, QString("FrmDica"));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->activeWindow()->windowTitle(), QString("Gênesis  Comentários"));
    }

    void aMissingScriptureIsReportedAndNothingOpens() {
        QTemporaryDir empty;
        QString shown;
        // Here the next modal must be a message box; its title and text are joined with "|" for
        // the checks below.
        closeNextModal([&](QWidget* box) {
            auto* m = qobject_cast<QMessageBox*>(box);
            QVERIFY(m);
            shown = m->windowTitle() + "|" + m->text();
        });
        StartupOptions options;
        options.dataDir = empty.path();
        options.splashWait = false;
        auto w = startOrvalen(options);
        // startOrvalen returns null when the scripture is missing.
        QVERIFY(!w);
        QVERIFY2(shown.startsWith("Orvalen|"), qPrintable(shown));
        QVERIFY(shown.contains("biblia.Txt"));
        // The message names the data directory with native separators.
        QVERIFY(shown.contains(QDir::toNativeSeparators(empty.path())));
        const auto tops = QApplication::topLevelWidgets();
        // A main window may exist hidden, but none may be visible.
        for (QWidget* t : tops) QVERIFY2(!qobject_cast<MainWindow*>(t) || !t->isVisible(), "a main window opened");
    }
};

// QTEST_MAIN builds the application object and runs every private slot in declaration order.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
