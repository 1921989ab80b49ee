// Marking verses in the main window: the marks come back in every run.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "core/SafeSave.h"
#include "core/TextFile.h"
#include "marks/Marks.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "shell/Fixture.h"
#include "shell/WindowHelpers.h"
#include "platform/ImageButton.h"
#include "shell/MainWindow.h"

// Each test gets a fresh temporary folder with the fixture Bible written into it and a main window
// opened over it. Tests that check what survives a restart reset w_ and call start() again over
// the same folder.
class TstMarksWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Owns the window under test; resetting it ends a run, and the files it left in dir_ are what
    // the next start() reads.
    std::unique_ptr<MainWindow> w_;
    MainWindow& w() { return *w_; }

    void start() {
        w_ = openMainWindow(dir_->path());
        QVERIFY(w_);
    }
    // Selects the book by its exact name and calls MenuClick, then chooses the chapter by its
    // index in Cap; findItems(...).value(0) gives a null item when no book has that name.
    void open(const QString& book, int chapter) {
        w().MenuLivros()->setCurrentItem(w().MenuLivros()->findItems(book, Qt::MatchExactly).value(0));
        w().MenuClick();
        w().Cap()->setCurrentIndex(chapter);
    }
    RichTextView* view() { return w().activeChapterView(); }
    // Converts a character index in the active chapter view to a viewport point, through the free
    // function of the same name.
    QPoint pointOf(int index) { return ::pointOf(view(), index); }
    // Position of the first occurrence of text in the view's plain text, or -1 when it is absent.
    int indexOf(const QString& text) { return int(view()->text().indexOf(text)); }
    QColor backgroundAt(int index) { return formatAt(view(), index).background().color(); }
    // True only when the text is found, its first character carries an explicit background brush,
    // and that brush is pure yellow (255, 255, 0); a missing text gives false without reading a
    // format at -1.
    bool highlighted(const QString& text) {
        const int at = indexOf(text);
        return at >= 0 && formatAt(view(), at).hasProperty(QTextFormat::BackgroundBrush) &&
               backgroundAt(at) == QColor(255, 255, 0);
    }
    // A right press on the text sets the pointed line and opens the menu, which is closed again.
    void rightPressOn(const QString& text) {
        // The press lands two characters past the start of the match, so it falls inside the
        // matched text rather than on its first character.
        QTest::mousePress(view()->viewport(), Qt::RightButton, {}, pointOf(indexOf(text) + 2));
        if (w().popup().mMenu->isVisible()) w().popup().mMenu->close();
    }
    // Reads cMar.ini straight from disk rather than from the window, parses it with the marks
    // parser and converts each entry from cp1252 to UTF-8. A missing or unreadable file gives an
    // empty list, the same as a file with no entries.
    QStringList savedEntries() {
        auto bytes = textfile::readAll(QDir(dir_->path()).filePath("cMar.ini").toStdString());
        QStringList out;
        if (!bytes) return out;
        for (const std::string& e : marks::parseMarkFile(*bytes).entries) out << QString::fromStdString(cp1252::toUtf8(e));
        return out;
    }

private slots:
    // Runs before every test function, so each test starts with a new folder and no marks file
    // carried over from another test.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        writeFixtureBiblia(dir_->path());
        start();
    }
    void cleanup() { w_.reset(); }

    // A pointed line is its text with a leading LF. Marcar is offered only on an unmarked line and
    // Limpar only on a marked one. The mark must be on disk straight after marking and painted
    // again after a restart.
    void aMarkComesBackInTheNextRun() {
        QVERIFY(!QFileInfo::exists(dir_->filePath("cMar.ini")));
        open("Rute", 2);
        rightPressOn("Rute 2.2 texto");
        QCOMPARE(w().state().PointedLine, QString("\n2 Rute 2.2 texto do verso"));
        QVERIFY(w().popup().mMarcar->isEnabled());
        QVERIFY(!w().popup().mLimpar->isEnabled());
        w().popup().mMarcar->trigger();
        QVERIFY(highlighted("2 Rute 2.2"));
        QVERIFY(!highlighted("1 Rute 2.1"));
        // Saved at once, not only at exit.
        QCOMPARE(savedEntries(), QStringList{"\n2 Rute 2.2 texto do verso"});

        rightPressOn("Rute 2.2 texto");
        QVERIFY(!w().popup().mMarcar->isEnabled());
        QVERIFY(w().popup().mLimpar->isEnabled());

        w().close();  // "Sair" and the close box both end here
        w_.reset();
        start();
        open("Rute", 2);
        QVERIFY(highlighted("2 Rute 2.2"));
        // After the restart and reload, the view's selection is expected to start at 0.
        QCOMPARE(view()->selStart(), 0);
    }

    void aLineSharedByTwoChaptersIsPaintedInBoth() {
        // Make the first verse of Rute 2 read like that of Rute 1.
        QFile f(dir_->filePath("biblia.Txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        // The replacement keeps the CR LF between the chapter heading and the verse, so chapter 2
        // then starts with exactly the line of Rute 1's first verse; the window is restarted so it
        // reads the changed file.
        bytes.replace(">Rute [2]\r\n1 Rute 2.1", ">Rute [2]\r\n1 Rute 1.1");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        w_.reset();
        start();
        open("Rute", 1);
        // The mark is made in chapter 1 and checked in chapter 2, so it must be found by the
        // line's text wherever that line appears.
        rightPressOn("Rute 1.1 texto");
        w().popup().mMarcar->trigger();
        open("Rute", 2);
        QVERIFY(highlighted("1 Rute 1.1"));
    }

    void unmarking() {
        open("Rute", 3);
        rightPressOn("Rute 3.1 texto");
        w().popup().mMarcar->trigger();
        rightPressOn("Rute 3.1 texto");
        w().popup().mLimpar->trigger();
        // Unmarking must repaint the line white, empty the in-memory list and leave no entry in
        // the file.
        QCOMPARE(backgroundAt(indexOf("1 Rute 3.1")), QColor(Qt::white));
        QVERIFY(w().state().listPen.empty());
        QCOMPARE(savedEntries(), QStringList{});
    }

    // Each tab brought forward shows its page as the marks stand now, marked
    // or unmarked in another tab meanwhile.
    void aTabBroughtForwardShowsTheMarksAsTheyStand() {
        QTabBar* tabs = w().tabStrip()->tabBar();
        auto click = [&](int tab) {
            // Clicks the centre of the tab's rectangle, as a user would, and checks that the tab
            // really became current.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            QCOMPARE(tabs->currentIndex(), tab);
        };
        open("Rute", 1);
        // Opens a second chapter tab showing the same chapter, so both tabs show the same verse.
        w().newWindow();
        open("Rute", 1);
        for (int tab : {0, 1, 0, 1}) click(tab);  // back and forth, nothing changed
        QVERIFY(!highlighted("1 Rute 1.1"));
        rightPressOn("Rute 1.1 texto");
        w().popup().mMarcar->trigger();
        // The mark was made while tab 1 was current; switching to tab 0 must paint it there too.
        click(0);
        QVERIFY(highlighted("1 Rute 1.1"));
        click(1);
        click(0);
        rightPressOn("Rute 1.1 texto");
        w().popup().mLimpar->trigger();
        click(1);
        QVERIFY(!highlighted("1 Rute 1.1"));
        click(0);
        QVERIFY(!highlighted("1 Rute 1.1"));
    }

    // Marking mode is entered with CmdMarcador and left with MarcadorM. While it is on, a left
    // click marks a line and the view shows the custom bitmap pointer.
    void markingMode() {
        open("Rute", 1);
        auto* marcador = w().findChild<ImageButton*>("CmdMarcador");
        auto* marcadorM = w().findChild<ImageButton*>("MarcadorM");
        QVERIFY(!w().findChild<ImageButton*>("dMarca")->isVisible());
        QTest::mouseClick(marcador, Qt::LeftButton);
        QCOMPARE(w().state().MarkingMode, QString("marca"));
        QVERIFY(marcadorM->isVisible());
        QCOMPARE(view()->mousePointer(), int(RichTextView::CustomPointer));
        QCOMPARE(view()->viewport()->cursor().shape(), Qt::BitmapCursor);

        // A click marks the line; a second click leaves it marked.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, pointOf(indexOf("Rute 1.3 texto") + 2));
        QVERIFY(highlighted("3 Rute 1.3"));
        // One click adds exactly one entry; the second click on the same line must leave the count
        // at 1.
        QCOMPARE(int(w().state().listPen.size()), 1);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, pointOf(indexOf("Rute 1.3 texto") + 2));
        QCOMPARE(int(w().state().listPen.size()), 1);
        QVERIFY(highlighted("3 Rute 1.3"));
        // The short first line is never marked by a click.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, pointOf(1));
        QCOMPARE(int(w().state().listPen.size()), 1);

        // No menu opens on a right press, but the pointed line still follows.
        QTest::mousePress(view()->viewport(), Qt::RightButton, {}, pointOf(indexOf("Rute 1.2 texto") + 2));
        // Even with no menu shown, the right press must still update PointedLine.
        QVERIFY(!w().popup().mMenu->isVisible());
        QCOMPARE(w().state().PointedLine, QString("\n2 Rute 1.2 texto do verso"));

        // Loading another chapter keeps the marker pointer.
        w().Cap()->setCurrentIndex(2);
        QCOMPARE(view()->mousePointer(), int(RichTextView::CustomPointer));

        // Another chapter tab becoming active turns marking off.
        w().newWindow();
        QCOMPARE(w().state().MarkingMode, QString());
        QVERIFY(!marcadorM->isVisible());

        // Turning the mode on again and then pressing MarcadorM must clear MarkingMode and bring
        // back the arrow pointer.
        QTest::mouseClick(marcador, Qt::LeftButton);
        QTest::mouseClick(marcadorM, Qt::LeftButton);
        QCOMPARE(w().state().MarkingMode, QString());
        QCOMPARE(view()->mousePointer(), int(RichTextView::ArrowPointer));
    }

    void shortLinesAreKeptButNotPainted() {
        open("Rute", 1);
        // PointedLine is set directly, with no press, to a line that does not appear in the
        // chapter.
        w().state().PointedLine = "\n1 curta";  // 8 characters with its LF
        w().popup().mMarcar->trigger();
        // The short line must still reach the file even though nothing in the view is painted for
        // it.
        QCOMPARE(savedEntries(), QStringList{"\n1 curta"});
    }

    void nothingToMark() {
        QTabBar* tabs = w().tabStrip()->tabBar();
        // Closes the only chapter tab with its close button, so no chapter text is left to mark.
        qobject_cast<QAbstractButton*>(tabs->tabButton(0, QTabBar::RightSide))->click();
        QString shown;
        // closeNextModal is set up before the trigger because the message box is modal and would
        // otherwise block the trigger call.
        closeNextModal([&](QWidget* box) { shown = box->windowTitle() + "|" + qobject_cast<QMessageBox*>(box)->text(); });
        w().findChild<QAction*>("mnMarcado")->trigger();
        QCOMPARE(shown, QString("Orvalen|Não ha nenhum Texto para ser marcado!"));
        QCOMPARE(w().state().MarkingMode, QString());
    }

    // Answering No must keep the mark, but the chapter is reloaded in either case. Answering Yes
    // must empty both the list and the file.
    void clearingAll() {
        open("Rute", 1);
        rightPressOn("Rute 1.1 texto");
        w().popup().mMarcar->trigger();
        const int loads = w().chapterLoads();
        QString title;
        closeNextModal([&](QWidget* box) {
            title = box->windowTitle() + "|" + qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
        });
        w().clearAllMarks();
        QCOMPARE(title, QString("Apagar Marcas|Tem serteza que deseja apagar todas as marcas da bíblia"));
        QCOMPARE(int(w().state().listPen.size()), 1);
        QCOMPARE(w().chapterLoads(), loads + 1);  // loaded again either way
        QVERIFY(highlighted("1 Rute 1.1"));

        closeNextModal([&](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); });
        w().clearAllMarks();
        QVERIFY(w().state().listPen.empty());
        QVERIFY(!highlighted("1 Rute 1.1"));
        QCOMPARE(savedEntries(), QStringList{});
        auto bytes = textfile::readAll(dir_->filePath("cMar.ini").toStdString());
        // With every mark removed, the file still holds its first line "False" followed by CR LF.
        QCOMPARE(*bytes, std::string("False\r\n"));
    }

    void aFileThatCannotBeWrittenIsReportedOnce() {
        // A folder named cMar.ini makes every write of the file fail.
        QVERIFY(QDir(dir_->path()).mkdir("cMar.ini"));  // a folder where the file should be
        open("Rute", 1);
        int boxes = 0;
        closeNextModal([&](QWidget* box) {
            ++boxes;
            QCOMPARE(box->windowTitle(), QString("Orvalen"));
        });
        rightPressOn("Rute 1.1 texto");
        w().popup().mMarcar->trigger();
        // The first failed save shows one box titled Orvalen; later failures in the same run stay
        // silent.
        QCOMPARE(boxes, 1);
        rightPressOn("Rute 1.2 texto");
        w().popup().mMarcar->trigger();  // no second box
        QCOMPARE(boxes, 1);
        // Both marks stay in memory and on screen even though neither could be written.
        QCOMPARE(int(w().state().listPen.size()), 2);  // kept in memory
        QVERIFY(highlighted("2 Rute 1.2"));
    }

    // ---- the reader's marks are never lost

    void putMarks(const QByteArray& bytes) {
        // Writes the given bytes exactly as they are, with no line-end or encoding change; the
        // file is closed when f leaves scope.
        QFile f(dir_->filePath("cMar.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes(const QString& name) {
        QFile f(dir_->filePath(name));
        // "(nenhum)" stands for a missing or unreadable file, so it never compares equal to an
        // empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
    }
    // Starts again over the files as they are now, and gives the start-up
    // messages ("-" for none), each as its name and text.
    QString restart() {
        // The old window is destroyed before the new one starts, so the new one reads whatever the
        // old one left on disk.
        w_.reset();
        start();
        return startupNotices();
    }
    // A 20 ms timer polls for an active modal message box while showStartupNotices runs, records
    // its objectName and text, and closes it. The timer can only fire while an event loop is
    // running, so this works when each notice is shown modally.
    QString startupNotices() {
        QStringList shown;
        QTimer t;
        t.setInterval(20);
        connect(&t, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->objectName() + "|" + box->text();
                box->close();
            }
        });
        t.start();
        w().showStartupNotices();
        t.stop();
        return shown.isEmpty() ? QString("-") : shown.join("\n");
    }

    void aFileThatCouldNotBeReadIsNeverWrittenOver() {
        const QByteArray kept("False\r\n\n1 Rute 1.1 texto do verso\r\n");
        putMarks(kept);
        // The window is reset before the hook is set, so the failing Read step affects only the
        // start that follows.
        w_.reset();
        // A read error (as a damaged disk gives) when the marks are read.
        safesave::testing::setHook([](safesave::Step s) { return s == safesave::Step::Read ? EIO : 0; });
        start();
        // The hook is cleared straight after start, so later saves and the next start go through
        // normally.
        safesave::testing::setHook({});
        QVERIFY(w().state().listPen.empty());
        const QString told = startupNotices();
        QVERIFY(told.startsWith("MsgMarcasIlegiveis|"));
        QVERIFY(told.contains("Não foi possível ler as marcas"));
        QVERIFY(told.contains("o disco não conseguiu ler ou gravar o arquivo"));
        // Marking and closing write nothing over it, and say nothing more.
        open("Rute", 2);
        rightPressOn("Rute 2.2 texto");
        w().popup().mMarcar->trigger();
        QVERIFY(highlighted("2 Rute 2.2"));
        w().close();
        QCOMPARE(fileBytes("cMar.ini"), kept);
        // Read well at the next start, every mark is there.
        w_.reset();
        start();
        // Only the mark that was already in the file is loaded; the one added during the
        // failed-read run was never written over it.
        QCOMPARE(w().state().listPen.size(), size_t(1));
    }

    void aFileWithoutReadPermission() {
        if (geteuid() == 0) QSKIP("the superuser reads every file: the read error above stands for this case");
        const QByteArray kept("False\r\n\n1 Rute 1.1 texto do verso\r\n");
        putMarks(kept);
        // Leaving only the owner's write permission makes reading fail while writing would still
        // succeed, so the test can see whether closing writes over the file.
        QVERIFY(QFile::setPermissions(dir_->filePath("cMar.ini"), QFileDevice::WriteOwner));
        w_.reset();
        start();
        w().close();
        // Read permission is restored before the file is compared with what was put in it.
        QVERIFY(QFile::setPermissions(dir_->filePath("cMar.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(fileBytes("cMar.ini"), kept);
    }

    void lineEndsOfEveryKind_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("CR LF") << QByteArray("False\r\n\n2 Rute 2.2 texto do verso\r\n\n3 Rute 2.3 texto do verso\r\n");
        QTest::newRow("LF") << QByteArray("False\n\n2 Rute 2.2 texto do verso\n\n3 Rute 2.3 texto do verso\n");
        // In the CR row each entry follows a bare CR, with no LF in front of the verse number.
        QTest::newRow("CR") << QByteArray("False\r2 Rute 2.2 texto do verso\r3 Rute 2.3 texto do verso\r");
    }
    void lineEndsOfEveryKind() {
        QFETCH(QByteArray, file);
        putMarks(file);
        // A file in any of the three line-end styles must load with no start-up notice and keep
        // both marks after an exit.
        QCOMPARE(restart(), QString("-"));  // nothing to tell
        open("Rute", 2);
        QVERIFY(highlighted("2 Rute 2.2"));
        QVERIFY(highlighted("3 Rute 2.3"));
        QVERIFY(!highlighted("1 Rute 2.1"));
        w().close();
        // Every mark is still there after the exit.
        w_.reset();
        start();
        open("Rute", 2);
        QVERIFY(highlighted("2 Rute 2.2"));
        QVERIFY(highlighted("3 Rute 2.3"));
        QCOMPARE(int(w().state().listPen.size()), 2);
    }

    void whatIsNotUnderstoodIsCopiedFirst_data() {
        QTest::addColumn<QByteArray>("file");
        // Each row has a first line that is not "False", or no flag line at all, before two good
        // entries.
        QTest::newRow("nan") << QByteArray("nan\r\n\n2 Rute 2.2 texto do verso\r\n\n3 Rute 2.3 texto do verso\r\n");
        QTest::newRow("0x1") << QByteArray("0x1\r\n\n2 Rute 2.2 texto do verso\r\n\n3 Rute 2.3 texto do verso\r\n");
        QTest::newRow("no flag line") << QByteArray("\n2 Rute 2.2 texto do verso\r\n\n3 Rute 2.3 texto do verso\r\n");
    }
    void whatIsNotUnderstoodIsCopiedFirst() {
        QFETCH(QByteArray, file);
        putMarks(file);
        const QString told = restart();
        // An unusual first line must first be copied to cMar.ini.bak, and the notice must name
        // that copy by its native path.
        QVERIFY2(told.startsWith("MsgMarcasCopia|"), qPrintable(told));
        QVERIFY(told.contains(QDir::toNativeSeparators(dir_->filePath("cMar.ini.bak"))));
        QCOMPARE(fileBytes("cMar.ini.bak"), file);
        // No mark is lost: both are painted, and both are in the file after the exit.
        open("Rute", 2);
        QVERIFY(highlighted("2 Rute 2.2"));
        QVERIFY(highlighted("3 Rute 2.3"));
        w().close();
        // After the exit the file is rewritten with a "False" line and CR LF endings around both
        // entries.
        QVERIFY(fileBytes("cMar.ini").startsWith("False\r\n"));
        QVERIFY(fileBytes("cMar.ini").contains("\r\n\n2 Rute 2.2 texto do verso\r\n\n3 Rute 2.3 texto do verso\r\n"));
        // Told once: the file is understood now.
        QCOMPARE(restart(), QString("-"));
        // The second start gives no notice and leaves the earlier backup unchanged.
        QCOMPARE(fileBytes("cMar.ini.bak"), file);
    }

    void aLinkedFileIsWrittenWhereTheLinkPoints() {
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("marcas.ini");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("False\r\n\n1 Rute 2.1 texto do verso\r\n");
        }
        // cMar.ini is made a symbolic link to a file in another temporary folder.
        QVERIFY(QFile::link(target, dir_->filePath("cMar.ini")));
        restart();
        open("Rute", 2);
        QVERIFY(highlighted("1 Rute 2.1"));
        rightPressOn("Rute 2.2 texto");
        w().popup().mMarcar->trigger();
        w().close();
        // Saving must leave the link in place and write through it: the target holds the old entry
        // followed by the new one.
        QVERIFY(QFileInfo(dir_->filePath("cMar.ini")).isSymLink());
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("False\r\n\n1 Rute 2.1 texto do verso\r\n\n2 Rute 2.2 texto do verso\r\n"));
    }

    void aLeftoverTemporaryFileIsRemovedAtStart() {
        // A complete marks file sits next to a truncated cMar.ini.tmp.
        putMarks("False\r\n\n1 Rute 2.1 texto do verso\r\n");
        QFile tmp(dir_->filePath("cMar.ini.tmp"));
        QVERIFY(tmp.open(QIODevice::WriteOnly));
        tmp.write("False\r\n\n1 Rute 2.1 tex");
        tmp.close();
        restart();
        QVERIFY(!QFileInfo::exists(dir_->filePath("cMar.ini.tmp")));
        // At start the .tmp file must be gone and the single mark from the real file loaded.
        QCOMPARE(w().state().listPen.size(), size_t(1));
    }

    void theListHasALimit() {
        open("Rute", 1);
        // Fills the list to marks::kMaxMarks with placeholder entries so the next mark goes past
        // the limit.
        w().state().listPen.assign(std::vector<std::string>(marks::kMaxMarks, "x"));
        QString shown;
        closeNextModal([&](QWidget* box) { shown = qobject_cast<QMessageBox*>(box)->text(); });
        rightPressOn("Rute 1.1 texto");
        w().popup().mMarcar->trigger();
        QVERIFY(shown.contains("32.767"));
        QCOMPARE(w().state().listPen.size(), marks::kMaxMarks);
        // Going past the limit shows a message naming the number, and adds or paints nothing.
        QVERIFY(!highlighted("1 Rute 1.1"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TstMarksWindow)
#include "tst_marks_window.moc"
