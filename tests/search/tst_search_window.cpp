// The search window and every way into it.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTabBar>
#include <QTimer>
#include <QScrollBar>
#include <QtTest>

#include "shell/Fixture.h"
#include "shell/WindowHelpers.h"
#include "platform/Colors.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"
#include "platform/TabStrip.h"
#include "scripture/ChapterFormatting.h"
#include "search/FrmBrowser.h"
#include "platform/ImageButton.h"
#include "shell/MainWindow.h"

namespace {

// The list as the window first wrote it: the verses appended plain, the
// references underlined afterwards, range by range.
struct AppendedListing : search::Listener {
    // text grows by one block per result; links holds each reference's start within text and its
    // length.
    QString text;
    QList<std::pair<int, int>> links;
    int stopAt = -1;
    // The test is equality, so the scan is told to stop only when the count lands exactly on
    // stopAt.
    search::Control check(int count) override { return count == stopAt ? search::Control::Stop : search::Control::Go; }
    // Each result adds two CRLFs, the reference, a CRLF, the verse text and a CRLF; the first
    // reference therefore starts at position 4.
    void listed(const search::Result& r) override {
        text += QStringLiteral("\r\n\r\n");
        const QString link = fromCp1252(search::resultLink(r));
        links.append({int(text.size()), int(link.size())});
        text += link + QStringLiteral("\r\n") + fromCp1252(r.text) + QStringLiteral("\r\n");
    }
    void turn() override {}
};

// How a text looks, character by character, one entry per change of
// character format ("where: what"), the line breaks included whichever way
// the lines are broken (a paragraph break takes the format the next
// paragraph starts with), and the paragraph formats used.
struct Look {
    // at[i] is where formats[i] begins, with -1 standing for the start of the text.
    QList<int> at;
    QList<QTextFormat> formats;
    QList<QTextFormat> paragraphFormats;
};
// Fills in one format per character from the fragments and gives each block separator but the last
// the next block's character format. Then it keeps only the positions where the format changes.
Look lookOf(const QTextDocument* d) {
    Look look;
    QList<QTextFormat> per(d->characterCount());
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        // Distinct block formats, in order of first use.
        if (!look.paragraphFormats.contains(b.blockFormat())) look.paragraphFormats.append(b.blockFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            for (int i = 0; i < f.length(); ++i) per[f.position() + i] = f.charFormat();
        }
        // b.position() + b.length() - 1 is this block's separator; without this step the separator
        // keeps an empty QTextFormat.
        if (b.next().isValid()) per[b.position() + b.length() - 1] = b.next().charFormat();
    }
    look.at.append(-1);  // the format the text starts with
    look.formats.append(d->begin().charFormat());
    // The last position is the document's final separator, which has no next block, so it is left
    // out.
    for (int pos = 0; pos < per.size() - 1; ++pos) {
        if (look.formats.last() == per[pos]) continue;
        look.at.append(pos);
        look.formats.append(per[pos]);
    }
    return look;
}

// Only builds a failure message: the first entry whose position or format differs, or the two
// entry counts when one list runs out first.
QString firstDifference(const Look& a, const Look& b) {
    const int n = int(std::min(a.at.size(), b.at.size()));
    for (int i = 0; i < n; ++i)
        if (a.at[i] != b.at[i] || !(a.formats[i] == b.formats[i]))
            return QString("entry %1: position %2 / %3").arg(i).arg(a.at[i]).arg(b.at[i]);
    return QString("%1 entries / %2 entries").arg(a.at.size()).arg(b.at.size());
}

}  // namespace

// Each test opens a fresh MainWindow over the fixture Bible in init and drops it in cleanup. The
// tests drive search windows through the toolbar, menus, keys, the books panel and the context
// menu, checking counts, captions, the listing and its formats.
class TstSearchWindow : public QObject {
    Q_OBJECT

    // A view holding what the window's list would be if it were appended
    // plain, underlined and coloured afterwards (with `coloured`), as the
    // window did it at first.
    std::unique_ptr<RichTextView> appendedAndColoured(FrmBrowser* b, bool coloured) {
        // Reruns the window's search with its text, options and testaments, stopping at its
        // ResultCount, so a stopped or cancelled window is matched result for result. The whole
        // listing goes in with one appendText call, the references taking the link format.
        auto v = std::make_unique<RichTextView>();
        v->document()->setDefaultFont(b->Pesq()->document()->defaultFont());
        v->setText(QString());
        v->beginBatch();
        AppendedListing listing;
        listing.stopAt = b->ResultCount;
        const auto range = search::bookRange(b->ChAntigo()->isChecked(), b->ChNovo()->isChecked());
        // Check1 is matchCase and Check2 wholeWords, in the order search::Options takes them.
        search::Run run(w().state().corpus, toCp1252(b->SearchText),
                        search::Options{b->Check1()->isChecked(), b->Check2()->isChecked()});
        run.scan(range->first, range->second, listing);
        QTextCharFormat plain, link;
        plain.setForeground(Qt::black);
        plain.setFontUnderline(false);
        link.setFontUnderline(true);
        link.setForeground(colorFromBgr(w().state().formatting.LinkColour));
        v->appendText(listing.text, plain, listing.links, link);
        if (coloured) scripture::HighlightSearchWordInResults(v.get(), b->SearchText, w().state().formatting);
        // The caret ends at 0, as in the window; theListLooksAsAppendingAndColouringMadeIt
        // compares the two.
        v->setSelStart(0);
        v->endBatch();
        return v;
    }

    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> w_;

    // Valid only between init and cleanup.
    MainWindow& w() { return *w_; }
    // Null when the active subwindow is not a search window.
    FrmBrowser* activeBrowser() { return qobject_cast<FrmBrowser*>(w().activeWindow()); }
    // Empty when no subwindow is active.
    QString caption() { return w().activeWindow() ? w().activeWindow()->windowTitle() : QString(); }
    static int blankLinesBefore(const QString& text) { return int(text.indexOf("Res:")); }
    // Callers read the results right after the key press, so the search must run to its end inside
    // keyClick.
    FrmBrowser* search(const QString& text) {
        w().newSearch();
        FrmBrowser* b = activeBrowser();
        b->CmbPesquisar()->setText(text);
        QTest::keyClick(b->CmbPesquisar(), Qt::Key_Return);
        return b;
    }

private slots:
    void initTestCase() { writeFixtureBiblia(dir_.path(), {}, true); }

    // The fixture was written once in initTestCase; each test gets its own window over it.
    void init() {
        w_ = openMainWindow(dir_.path());
        QVERIFY(w_);
    }
    void cleanup() { w_.reset(); }

    // Toolbar and menu both open empty search windows with both testaments and whole words checked
    // and case ignored; with the chapter window already open, that makes three subwindows.
    void anEmptyWindowFromTheToolbarAndTheMenu() {
        QTest::mouseClick(w().findChild<ImageButton*>("CmdBusca"), Qt::LeftButton);
        FrmBrowser* b = activeBrowser();
        QVERIFY(b);
        QCOMPARE(caption(), QString("Pesquisar"));
        QCOMPARE(b->CmbPesquisar()->text(), QString());
        QCOMPARE(b->Pesq()->textLength(), 0);
        QCOMPARE(w().LblLivroCap()->text(), QString("Pesquisa"));
        // Cap is disabled while a search window is active.
        QVERIFY(!w().Cap()->isEnabled());
        QVERIFY(b->ChNovo()->isChecked() && b->ChAntigo()->isChecked() && b->Check2()->isChecked());
        QVERIFY(!b->Check1()->isChecked());
        QVERIFY(!b->LblVer()->isVisible());
        w().findChild<QAction*>("mnAbrirNovaPEsquisa")->trigger();
        QCOMPARE(w().documentArea()->subWindowList().size(), 3);
        QCOMPARE(caption(), QString("Pesquisar"));
    }

    void searchingListsReferencesAndColoursTheText() {
        FrmBrowser* b = search("Obadias");
        QCOMPARE(caption(), QString("Pesq: Obadias"));
        QCOMPARE(b->ResultCount, 3);
        QCOMPARE(b->Nv()->text(), QString("3"));
        QVERIFY(b->LblVer()->isVisible());
        QCOMPARE(b->CmdPesquisar()->text(), QString("Pesquisar"));
        const QString text = b->Pesq()->text();
        // Each verse text keeps its own CR, so each block ends "\r\r\n".
        QCOMPARE(text, QString("\r\n\r\nRes: 1 - Obadias  1:1 \r\npaz texto do verso b-b de Obadias\r\r\n"
                               "\r\n\r\nRes: 2 - Obadias  1:2 \r\namor texto do verso b-c de Obadias\r\r\n"
                               "\r\n\r\nRes: 3 - Obadias  1:3 \r\npaz texto do verso b-d de Obadias\r\r\n"));
        RichTextView* v = b->Pesq();
        const int link = int(text.indexOf("Res: 1"));
        QVERIFY(formatAt(v, link).fontUnderline());
        QCOMPARE(formatAt(v, link).foreground().color(), QColor(20, 80, 220));
        const int verse = int(text.indexOf("paz"));
        QVERIFY(!formatAt(v, verse).fontUnderline());
        // Every occurrence of the text is in the key-word colour, in the links too.
        QCOMPARE(formatAt(v, int(text.indexOf("Obadias", verse))).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(formatAt(v, int(text.indexOf("Obadias"))).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(v->selStart(), 0);
        // Updates are on again once the list has been written.
        QVERIFY(v->updatesEnabled());

        // A second run starts again at 1.
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        // Rerunning clears the list, so numbering restarts at 1 instead of going on from 4.
        QCOMPARE(b->ResultCount, 3);
        QVERIFY(b->Pesq()->text().startsWith("\r\n\r\nRes: 1 - Obadias  1:1 "));
    }

    void optionsAndTestaments() {
        FrmBrowser* b = search("amor");
        // 1189 is 929 + 260, the two testaments' counts checked below.
        QCOMPARE(b->ResultCount, 1189);
        b->ChAntigo()->setChecked(false);
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        QCOMPARE(b->ResultCount, 260);  // the 260 chapters of the New Testament
        QVERIFY(b->Pesq()->text().contains("Res: 1 - Mateus  1:2 "));
        b->ChNovo()->setChecked(false);
        b->ChAntigo()->setChecked(true);
        b->Check2()->setChecked(false);  // parts of words
        b->CmbPesquisar()->setText("amo");
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        QCOMPARE(b->ResultCount, 929);  // the Old Testament's chapters
        b->Check1()->setChecked(true);  // case counts
        b->CmbPesquisar()->setText("AMOR");
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        // Case now counts and no verse has "AMOR"; the count shows 0 and its label stays visible.
        QCOMPARE(b->ResultCount, 0);
        QCOMPARE(b->Nv()->text(), QString("0"));
        QVERIFY(b->LblVer()->isVisible());
    }

    // Fewer than two characters once spaces are trimmed, or no testament checked, are refused with
    // a warning box titled "Orvalen".
    void refusedSearches_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("noBooks");
        QTest::addColumn<QString>("message");
        QTest::newRow("one character") << "a" << false << "Para fazer a pesquisa e preciso digitar no minimo 2 caracters";
        QTest::newRow("only spaces") << "     " << false << "Para fazer a pesquisa e preciso digitar no minimo 2 caracters";
        QTest::newRow("no testament") << "amor" << true << "Nenhum livro foi selecionado.";
    }
    void refusedSearches() {
        QFETCH(QString, typed);
        QFETCH(bool, noBooks);
        QFETCH(QString, message);
        w().newSearch();
        FrmBrowser* b = activeBrowser();
        if (noBooks) {
            b->ChNovo()->setChecked(false);
            b->ChAntigo()->setChecked(false);
        }
        b->CmbPesquisar()->setText(typed);
        QString shown;
        // The handler is set up before the key press that shows the box, and it records the box's
        // title and text for the comparison below.
        closeNextModal([&](QWidget* box) {
            auto* m = qobject_cast<QMessageBox*>(box);
            QVERIFY(m);
            QCOMPARE(m->icon(), QMessageBox::Warning);
            shown = m->windowTitle() + "|" + m->text();
        });
        QTest::keyClick(b->CmbPesquisar(), Qt::Key_Return);
        QCOMPARE(shown, "Orvalen|" + message);
        QCOMPARE(b->CmdPesquisar()->text(), QString("Pesquisar"));
        QCOMPARE(b->Pesq()->textLength(), 0);
        QVERIFY(b->Pesq()->updatesEnabled());
        // The caption takes the typed text even when the search is refused.
        QCOMPARE(caption(), "Pesq: " + typed);
        if (noBooks) {
            b->ChNovo()->setChecked(true);
            // Checking one testament again is enough for the same window to search.
            QTest::keyClick(b->CmbPesquisar(), Qt::Key_Return);
            QCOMPARE(b->ResultCount, 260);
        }
    }

    void aSpaceAndOneLetterSearchesTheLetter() {
        FrmBrowser* b = search(" b");  // "b" stands alone in the verse codes of chapter 1
        // The leading space is trimmed, leaving a one-letter text that is still searched.
        QCOMPARE(b->SearchText, QString("b"));
        QVERIFY(b->ResultCount > 0);
    }

    void stoppingKeepsAndColoursTheResults() {
        w().newSearch();
        FrmBrowser* b = activeBrowser();
        b->CmbPesquisar()->setText("paz");
        // The zero-delay timer can only fire once the running search lets events through, so this
        // Enter lands mid-run and stops it; the results so far are kept, counted and coloured.
        QTimer::singleShot(0, b, [b] { QTest::keyClick(b->CmbPesquisar(), Qt::Key_Return); });  // Enter while running
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        QVERIFY(b->ResultCount > 0);
        // A run that ended early lists fewer than 2378 results.
        QVERIFY(b->ResultCount < 2378);
        QCOMPARE(b->CmdPesquisar()->text(), QString("Pesquisar"));
        QCOMPARE(b->Nv()->text(), QString::number(b->ResultCount));
        const QString text = b->Pesq()->text();
        QCOMPARE(formatAt(b->Pesq(), int(text.indexOf("paz"))).foreground().color(), QColor(255, 0, 0));
    }

    // Switching to another subwindow mid-run cancels it: the results listed so far stay, but the
    // count is blanked, its label hidden and nothing coloured.
    void changingWindowCancelsTheRun() {
        QMdiSubWindow* chapter = w().activeWindow();
        w().newSearch();
        FrmBrowser* b = activeBrowser();
        b->CmbPesquisar()->setText("paz");
        QTimer::singleShot(0, &w(), [&] { w().documentArea()->setActiveSubWindow(chapter); });
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        QVERIFY(b->ResultCount > 0 && b->ResultCount < 2378);
        QCOMPARE(b->Nv()->text(), QString());
        QVERIFY(!b->LblVer()->isVisibleTo(b));
        QCOMPARE(b->CmdPesquisar()->text(), QString("Pesquisar"));
        const QString text = b->Pesq()->text();
        QVERIFY(text.startsWith("\r\n\r\nRes: 1 - "));
        QVERIFY(formatAt(b->Pesq(), int(text.indexOf("paz"))).foreground().color() != QColor(255, 0, 0));
        QVERIFY(b->Pesq()->updatesEnabled());
    }

    void aNewSearchCancelsTheOneItInterrupts() {
        // Enter in the books panel's search box while a long search runs:
        // the first run learns that it was cancelled, even though a run
        // started (and ended) inside its turn.
        w().newSearch();
        FrmBrowser* first = activeBrowser();
        first->CmbPesquisar()->setText("paz");
        QPointer<FrmBrowser> second;
        QTimer::singleShot(0, &w(), [&] {
            auto* box = w().findChild<QLineEdit*>("TxtPesquisar");
            box->setText("amor");
            QTest::keyClick(box, Qt::Key_Return);
            second = activeBrowser();
        });
        QTest::mouseClick(first->CmdPesquisar(), Qt::LeftButton);
        // second is a QPointer, so it is null if that window is gone; it must be a different
        // window, and its own run finished with its count shown.
        QVERIFY(second && second != first);
        QCOMPARE(second->Nv()->text(), QString::number(second->ResultCount));
        QVERIFY(second->ResultCount > 0);
        // The first window shows a cancelled run: no count, nothing coloured.
        QVERIFY(first->ResultCount < 2378);
        QCOMPARE(first->Nv()->text(), QString());
        QVERIFY(!first->LblVer()->isVisibleTo(first));
        const QString text = first->Pesq()->text();
        QVERIFY(formatAt(first->Pesq(), int(text.indexOf("paz"))).foreground().color() != QColor(255, 0, 0));
    }

    // A stop and a window change in the same turn end as a cancel: no count and no colouring.
    void aStopAndAWindowChangeInOneTurnCancel() {
        QMdiSubWindow* chapter = w().activeWindow();
        w().newSearch();
        FrmBrowser* b = activeBrowser();
        b->CmbPesquisar()->setText("paz");
        QTimer::singleShot(0, &w(), [&] {
            b->CmdPesquisar_Click();  // "Parar"
            w().documentArea()->setActiveSubWindow(chapter);
        });
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        QCOMPARE(b->Nv()->text(), QString());
        QVERIFY(!b->LblVer()->isVisibleTo(b));
        const QString text = b->Pesq()->text();
        QVERIFY(formatAt(b->Pesq(), int(text.indexOf("paz"))).foreground().color() != QColor(255, 0, 0));
    }

    void theArrowKeysScrollTheResults() {
        FrmBrowser* b = search("paz");
        RichTextView* v = b->Pesq();
        v->setFocus();
        QCOMPARE(v->textCursor().position(), 0);
        // Each Down key is followed by keyPoll; the caret moves down the list while the caption
        // shows that no chapter was opened.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(v, Qt::Key_Down);
            w().keyPoll();
        }
        QVERIFY(v->textCursor().position() > 0);  // the caret went down the list
        QCOMPARE(caption(), QString("Pesq: paz"));  // no chapter was changed
        QTest::keyClick(v, Qt::Key_PageDown);
        QVERIFY(v->verticalScrollBar()->value() > 0);
    }

    // Closing through the tab strip mid-run deletes the window later, so QTRY_VERIFY waits for the
    // QPointer to clear; only the chapter window is left, active.
    void closingAWindowWhileItSearches() {
        w().newSearch();
        QPointer<FrmBrowser> b = activeBrowser();
        b->CmbPesquisar()->setText("paz");
        QTimer::singleShot(0, &w(), [&] {
            emit w().tabStrip()->CloseWindow(b);
        });
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        QTRY_VERIFY(!b);
        QCOMPARE(w().documentArea()->subWindowList().size(), 1);
        QCOMPARE(caption(), QString("Gênesis  Comentários"));
    }

    void aReferenceOpensItsChapter() {
        FrmBrowser* b = search("amor");
        RichTextView* v = b->Pesq();
        const QString text = v->text();
        // In this fixture the third "amor" reference is Gênesis 3; link + 10 falls inside the
        // reference's text.
        const int link = int(text.indexOf("Res: 3 - "));
        QVERIFY(link > 0);
        // The hand over a reference, the arrow over a verse.
        QTest::mouseMove(v->viewport(), pointOf(v, link + 10));
        // Move events with no button are sent straight to the viewport, so the pointer shape is
        // set from exactly this position.
        QMouseEvent over(QEvent::MouseMove, pointOf(v, link + 10), v->viewport()->mapToGlobal(pointOf(v, link + 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &over);
        QCOMPARE(v->mousePointer(), int(RichTextView::CustomPointer));
        const int verse = int(text.indexOf("amor", link));
        QMouseEvent away(QEvent::MouseMove, pointOf(v, verse + 5), v->viewport()->mapToGlobal(pointOf(v, verse + 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &away);
        QCOMPARE(v->mousePointer(), int(RichTextView::ArrowPointer));

        // A press on a verse line does nothing.
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, pointOf(v, verse + 5));
        // A press on verse text leaves the search window active.
        QCOMPARE(w().activeWindow(), b);

        // A press on a reference opens its chapter, colours the searched word there and leaves
        // SkipChapterLoads at 0.
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, pointOf(v, link + 10));
        QCOMPARE(caption(), QString("Gênesis  3"));
        QCOMPARE(w().currentBook(), QString("Gênesis"));
        QCOMPARE(w().Cap()->currentText(), QString("3"));
        QCOMPARE(w().LblLivroCap()->text(), QString("Gênesis - Capítulo: 3 de 50"));
        QCOMPARE(w().state().SkipChapterLoads, 0);
        RichTextView* chapter = w().activeChapterView();
        const QString page = chapter->text();
        QVERIFY(page.contains("amor texto do verso d-c de Gênesis"));
        QCOMPARE(formatAt(chapter, int(page.indexOf("amor"))).foreground().color(), QColor(255, 0, 0));
        QVERIFY(w().documentArea()->subWindowList().contains(b));  // the search window stays open
    }

    // The chapter opened from the first window is coloured for "amor" only, not for the second
    // window's "paz".
    void eachWindowColoursItsOwnText() {
        FrmBrowser* first = search("amor");
        FrmBrowser* second = search("paz");
        Q_UNUSED(second);
        w().documentArea()->setActiveSubWindow(first);
        RichTextView* v = first->Pesq();
        const int link = int(v->text().indexOf("Res: 1 - "));
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, pointOf(v, link + 10));
        const QString page = w().activeChapterView()->text();
        QCOMPARE(formatAt(w().activeChapterView(), int(page.indexOf("amor"))).foreground().color(), QColor(255, 0, 0));
        QVERIFY(formatAt(w().activeChapterView(), int(page.indexOf("paz"))).foreground().color() != QColor(255, 0, 0));
    }

    // The context menu searches PointedWord at once; in the books panel, Enter and the Image3
    // button both search the box's text, and the active window's caption follows it.
    void theContextMenuAndTheBooksPanelSearchAtOnce() {
        w().state().PointedWord = "Obadias";
        w().popup().Mpesquisar->setEnabled(true);
        w().popup().Mpesquisar->trigger();
        FrmBrowser* b = activeBrowser();
        QCOMPARE(caption(), QString("Pesq: Obadias"));
        QCOMPARE(b->CmbPesquisar()->text(), QString("Obadias"));
        QCOMPARE(b->ResultCount, 3);

        auto* box = w().findChild<QLineEdit*>("TxtPesquisar");
        box->setText("Judas");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(caption(), QString("Pesq: Judas"));
        QCOMPARE(activeBrowser()->ResultCount, 3);
        box->setText("Filemom");
        QTest::mouseClick(w().findChild<ImageButton*>("Image3"), Qt::LeftButton);
        QCOMPARE(caption(), QString("Pesq: Filemom"));
        QCOMPARE(activeBrowser()->ResultCount, 3);
    }

    // Each input must finish, with the button back to "Pesquisar" and a count of 0 or more.
    void oddInputNeverHangs_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("very long") << QString(10000, 'x');
        QTest::newRow("regular expression") << "(.*)[a-z]+\\";
        QTest::newRow("quotes") << "\"amor\" 'paz'";
        QTest::newRow("digits only") << "123";
        QTest::newRow("a lone accent") << "´´";
        QTest::newRow("outside the code page") << "→→";
    }
    void oddInputNeverHangs() {
        QFETCH(QString, typed);
        FrmBrowser* b = search(typed);
        QCOMPARE(b->CmdPesquisar()->text(), QString("Pesquisar"));
        QVERIFY(b->ResultCount >= 0);
    }

    // The list goes into the view in one pass with its formats in place:
    // the same text, paragraphs and formats, character for character, as
    // appending it plain and underlining and colouring it afterwards.
    void theListLooksAsAppendingAndColouringMadeIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("matchCase");
        QTest::newRow("in the references too") << "Obadias" << true << false;
        QTest::newRow("many verses") << "amor" << true << false;
        QTest::newRow("inside words, in references and verses") << "de" << false << false;
        QTest::newRow("two words") << "verso b" << false << false;
        QTest::newRow("a word that overlaps itself") << "bb" << false << false;  // "bbb-b" in Salmos 111
        // The search counts case, but the colouring ignores it, as the reference built by
        // appendedAndColoured does.
        QTest::newRow("case counts, colouring ignores it") << "de" << false << true;
        QTest::newRow("nothing found") << "xyzzy" << true << false;
    }
    void theListLooksAsAppendingAndColouringMadeIt() {
        QFETCH(QString, typed);
        QFETCH(bool, wholeWords);
        QFETCH(bool, matchCase);
        w().newSearch();
        FrmBrowser* b = activeBrowser();
        b->Check2()->setChecked(wholeWords);
        b->Check1()->setChecked(matchCase);
        b->CmbPesquisar()->setText(typed);
        QTest::keyClick(b->CmbPesquisar(), Qt::Key_Return);
        // The reference is built after the window's run, with the same options and count; text,
        // format runs, paragraph formats, caret and cursor format must all match.
        const auto reference = appendedAndColoured(b, true);
        QCOMPARE(b->Pesq()->text(), reference->text());
        const Look got = lookOf(b->Pesq()->document()), want = lookOf(reference->document());
        QVERIFY2(got.at == want.at && got.formats == want.formats, qPrintable(firstDifference(got, want)));
        QCOMPARE(got.paragraphFormats, want.paragraphFormats);
        QCOMPARE(b->Pesq()->selStart(), reference->selStart());
        QCOMPARE(b->Pesq()->textCursor().charFormat(), reference->textCursor().charFormat());
        // Only "xyzzy" is expected to find nothing.
        if (typed != "xyzzy") QVERIFY(b->ResultCount > 0);
    }

    // A cancelled run's list is compared with an uncoloured reference of the same length.
    void aCancelledListIsNotColoured() {
        QMdiSubWindow* chapter = w().activeWindow();
        w().newSearch();
        FrmBrowser* b = activeBrowser();
        b->CmbPesquisar()->setText("texto");
        QTimer::singleShot(0, &w(), [&] { w().documentArea()->setActiveSubWindow(chapter); });
        QTest::mouseClick(b->CmdPesquisar(), Qt::LeftButton);
        QVERIFY(b->ResultCount > 0);
        const auto reference = appendedAndColoured(b, false);
        QCOMPARE(b->Pesq()->text(), reference->text());
        const Look got = lookOf(b->Pesq()->document()), want = lookOf(reference->document());
        QVERIFY2(got.at == want.at && got.formats == want.formats, qPrintable(firstDifference(got, want)));
        QCOMPARE(got.paragraphFormats, want.paragraphFormats);
    }

    // The command line prints the window's text followed by "\nVersículos Encontrados: N\n";
    // cutting that line off must leave exactly the window's text. With no arguments it exits with
    // 2 and starts stderr with its usage.
    void theCommandLineListsTheSameText() {
        FrmBrowser* b = search("Rute");
        QProcess p;
        p.start(ORVALEN_BUSCA, {"--biblia", dir_.filePath("biblia.Txt"), "Rute"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString count = "\nVersículos Encontrados: " + QString::number(b->ResultCount) + "\n";
        QVERIFY2(out.endsWith(count), qPrintable(out.right(60)));
        QCOMPARE(out.chopped(count.size()), b->Pesq()->text());
        QVERIFY(b->ResultCount > 0);

        QProcess usage;
        usage.start(ORVALEN_BUSCA, {});
        QVERIFY(usage.waitForFinished(20000));
        QCOMPARE(usage.exitCode(), 2);
        QVERIFY(QString::fromUtf8(usage.readAllStandardError()).startsWith("uso: orvalen-busca"));
    }
};

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(TstSearchWindow)
#include "tst_search_window.moc"
