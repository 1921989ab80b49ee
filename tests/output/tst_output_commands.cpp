// Print and export from the main window: the toolbar's buttons and the
// "Ferramentas" menu act on the active window, whatever its kind.

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "UrlRecorder.h"

#include "platform/ImageButton.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "search/FrmBrowser.h"
#include "shell/Fixture.h"
#include "shell/MainWindow.h"
#include "shell/WindowHelpers.h"

using Opened = UrlRecorder;

// Each test gets a fresh MainWindow from init and loses it in cleanup, while the temporary home,
// data folder and URL recorder last for the whole run.
class TstOutputCommands : public QObject {
    Q_OBJECT
    QTemporaryDir home_, data_;
    Opened opened_;
    std::unique_ptr<MainWindow> w_;
    MainWindow& w() { return *w_; }
    QString docs() const { return home_.path() + "/Documents"; }

private slots:
    void initTestCase() {
        // HOME must be set before DocumentsLocation is first asked for; the check below fails
        // rather than let exports land in a real Documents folder.
        qputenv("HOME", home_.path().toUtf8());
        QVERIFY(QDir().mkpath(docs()));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), docs());
        // Opening an exported file goes through QDesktopServices, so this handler records the URL
        // instead of starting another program.
        QDesktopServices::setUrlHandler("file", &opened_, "openFile");
        writeFixtureBiblia(data_.path(), {}, true);
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }
    void init() {
        w_ = openMainWindow(data_.path());
        QVERIFY(w_);
        // opened_ outlives each window, so URLs from an earlier test are dropped.
        opened_.urls.clear();
    }
    void cleanup() { w_.reset(); }

    void exportingTheChapterAndASearch() {
        QTest::mouseClick(w().findChild<ImageButton*>("CmdSalvar"), Qt::LeftButton);
        // The window opens on the commentary, whose caption keeps its double space in the file
        // name.
        const QString chapterFile = docs() + "/Gênesis  Comentários.rtf";
        QVERIFY(QFile::exists(chapterFile));
        QCOMPARE(opened_.urls.value(0), QUrl::fromLocalFile(chapterFile));

        w().newSearch();
        auto* b = qobject_cast<FrmBrowser*>(w().activeWindow());
        b->CmbPesquisar()->setText("amor");
        QTest::keyClick(b->CmbPesquisar(), Qt::Key_Return);
        w().findChild<QAction*>("mnExportar")->trigger();
        QFile searchFile(docs() + "/Pesq: amor.rtf");
        QVERIFY(searchFile.open(QIODevice::ReadOnly));
        const QByteArray rtf = searchFile.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1"));
        // With the search window active, the export must take its results, which hold this text.
        QVERIFY(rtf.contains("Res: 1 - "));  // the results, not the chapter
    }

    void withNoWindowBothCommandsSaySo() {
        QTabBar* tabs = w().tabStrip()->tabBar();
        // Closing the only tab with its close button leaves no active window.
        qobject_cast<QAbstractButton*>(tabs->tabButton(0, QTabBar::RightSide))->click();
        QVERIFY(!w().activeWindow());
        QStringList shown;
        auto note = [&](QWidget* box) { shown << qobject_cast<QMessageBox*>(box)->text(); };
        // Each command shows a modal box, so a closer is armed before each one; the lambda keeps
        // the texts in order, print first, then export.
        closeNextModal(note);
        QTest::mouseClick(w().findChild<ImageButton*>("CmdImprimir"), Qt::LeftButton);
        closeNextModal(note);
        w().findChild<QAction*>("mnExportar")->trigger();
        QCOMPARE(shown, QStringList({"Não ha nenhum Texto para ser impresso.", "Não ha nenhum Texto para ser exportado!"}));
        // Neither command gave a file to open.
        QVERIFY(opened_.urls.isEmpty());
        QCOMPARE(w().findChild<QAction*>("mnImprimir")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }
};

QTEST_MAIN(TstOutputCommands)
#include "tst_output_commands.moc"
