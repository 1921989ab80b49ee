// The settings in the whole program: the colours stored in Settings.ini at
// start-up, the menus and the context menu that open the dialogs, a new
// marker colour on the marked verses, and clearing all marks from the dialog.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/TextFile.h"
#include "platform/Colors.h"
#include "settings/FrmColor.h"
#include "settings/FrmConfig.h"
#include "settings/FrmDica.h"
#include "shell/Fixture.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/WindowHelpers.h"

using settings::FrmConfig;

namespace {

// Stored: a green verse number, a light yellow background, size 14, an
// orange marker, the tip switched off.
const std::string kStoredFile =
    "True\r\nFalse\r\nFalse\r\nFalse\r\n14\r\n0\r\n42495\r\n14745599\r\n14438420\r\n255\r\n32768\r\n1\r\n";

// A point 90 pixels in from the left of the palette bands, half-way down band `row`, with bands
// taken as 8 pixels apart: row 10 gives top + 84.
QPoint bandPoint(int row) {
    return QPoint(settings::paletteBands().left() + 90, settings::paletteBands().top() + row * 8 + 4);
}
// The colour the picker's picture shows where a click on band `row` lands, as a BGR number, so a
// test knows in advance what that click picks.
uint32_t bandColour(int row) { return bgrFromColor(QColor(settings::palettePicture().pixel(bandPoint(row)))); }

}  // namespace

// Each test gets a fresh data folder from init and opens its own main window; cleanup destroys
// that window before the next init replaces the folder.
class TstSettingsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Empty until a test opens a window; w() dereferences it unchecked, so helpers are used only
    // after QVERIFY(w_).
    std::unique_ptr<MainWindow> w_;
    MainWindow& w() { return *w_; }
    RichTextView* view() { return w().activeChapterView(); }
    // The format of the first place `text` occurs in the active chapter view; view() is null while
    // a search window is in front, so this is only usable with a chapter window active.
    QTextCharFormat formatOf(const QString& text) { return formatAt(view(), int(view()->text().indexOf(text))); }
    // Must run before openMainWindow, since the stored colours take effect at start-up.
    void writeSettings(const std::string& bytes) {
        QFile f(dir_->filePath("Settings.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // Picks the book in the list, loads it with MenuClick, then chooses the chapter index, so
    // open("Rute", 2) shows the verses "Rute 2.x" of the fixture.
    void open(const QString& book, int chapter) {
        w().MenuLivros()->setCurrentItem(w().MenuLivros()->findItems(book, Qt::MatchExactly).value(0));
        w().MenuClick();
        w().Cap()->setCurrentIndex(chapter);
    }

private slots:
    // A new folder per test keeps Settings.ini and cMar.ini written by one test out of the next.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        writeFixtureBiblia(dir_->path());
    }
    void cleanup() { w_.reset(); }

    // The stored verse-number colour 32768 must come out as the green QColor(0, 128, 0) on the
    // heading, so the stored numbers are read as BGR.
    void theStoredSettingsAreInEffectFromTheStart() {
        writeSettings(kStoredFile);
        w_ = openMainWindow(dir_->path());
        QVERIFY(w_);
        QCOMPARE(w().state().formatting.VerseNumberColour, 32768u);
        QCOMPARE(w().state().formatting.MarkerColour, 42495u);
        QCOMPARE(view()->backColor(), 14745599u);
        QCOMPARE(formatOf("Gênesis").foreground().color(), QColor(0, 128, 0));  // the heading
        QCOMPARE(formatOf("Introdução").fontPointSize(), 14.0);
        // The dialog waits, hidden, holding them.
        FrmConfig* c = w().settingsDialogs().existingConfig();
        QVERIFY(c);
        QVERIFY(!c->isVisible());
        QCOMPARE(c->TxtTamanho->text(), QString("14"));
    }

    void theMenusOpenTheDialogs() {
        // No Settings.ini is written here, so the file found at the end can only come from closing
        // the tip.
        w_ = openMainWindow(dir_->path());
        QVERIFY(w_);
        QVERIFY(w().available(MainWindow::Tool::Settings));
        auto* mnConfig = w().findChild<QAction*>("mnConfig");
        auto* mnDica = w().findChild<QAction*>("mnDica");
        QVERIFY(mnConfig->isEnabled());
        QVERIFY(mnDica->isEnabled());
        QVERIFY(w().popup().mCor->isEnabled());
        QCOMPARE(w().popup().mCor->text(), QString("Configurações da Bíblia"));
        QString seen;
        // The handler is armed before trigger because the dialog's modal loop blocks; its timer
        // fires inside that loop.
        closeNextModal([&](QWidget* box) { seen = box->objectName() + "|" + box->windowTitle(); });
        mnConfig->trigger();
        QCOMPARE(seen, QString("FrmConfig|Configuracões da Orvalen"));
        closeNextModal([&](QWidget* box) { seen = box->objectName(); });
        w().popup().mCor->trigger();
        QCOMPARE(seen, QString("FrmConfig"));
        closeNextModal([&](QWidget* box) { seen = box->objectName() + "|" + box->windowTitle(); });
        mnDica->trigger();
        QCOMPARE(seen, QString("FrmDica|Dica"));
        // Closing the tip saved the settings.
        QVERIFY(QFileInfo::exists(dir_->filePath("Settings.ini")));
    }

    void aNewMarkerColourRepaintsTheMarkedVerses() {
        writeSettings(kStoredFile);
        w_ = openMainWindow(dir_->path());
        QVERIFY(w_);
        open("Rute", 2);
        // The verse's line starts with a newline, as in the view's text; marking paints it with
        // the marker colour 42495 just read.
        w().marker().markLine("\n2 Rute 2.2 texto do verso");
        QCOMPARE(formatOf("2 Rute 2.2").background().color(), colorFromBgr(42495));
        const uint32_t picked = bandColour(10);
        QColor duringPreview;
        // Runs inside FrmConfig's modal loop and arms the picker handler before clicking
        // pCorMarcador, which opens FrmColor modally. The picker closes first, so duringPreview
        // sees the new colour while the config dialog is still open.
        closeNextModal([&](QWidget* box) {
            auto* c = qobject_cast<FrmConfig*>(box);
            QVERIFY(c);
            closeNextModal([](QWidget* picker) {
                auto* p = qobject_cast<settings::FrmColor*>(picker);
                QTest::mousePress(p->pctCircle(), Qt::LeftButton, {}, bandPoint(10));
                QTest::mouseRelease(p->pctCircle(), Qt::LeftButton, {}, bandPoint(10));
                QTest::mouseClick(p->sbOK(), Qt::LeftButton);
            });
            QTest::mouseClick(c->pCorMarcador, Qt::LeftButton);
            duringPreview = formatOf("2 Rute 2.2").background().color();
            // Then the dialog's close box: the colour stays on screen, not in the file.
        });
        w().findChild<QAction*>("mnConfig")->trigger();
        QCOMPARE(duringPreview, colorFromBgr(picked));
        QCOMPARE(formatOf("2 Rute 2.2").background().color(), colorFromBgr(picked));
        QCOMPARE(textfile::readAll(dir_->filePath("Settings.ini").toStdString()).value_or(""), kStoredFile);
        // The next window opened reads the stored settings again.
        w().newWindow();
        open("Rute", 2);
        QCOMPARE(w().state().formatting.MarkerColour, 42495u);
        QCOMPARE(formatOf("2 Rute 2.2").background().color(), colorFromBgr(42495));
    }

    void clearingAllMarksFromTheDialog() {
        w_ = openMainWindow(dir_->path());
        QVERIFY(w_);
        open("Rute", 2);
        w().marker().markLine("\n2 Rute 2.2 texto do verso");
        w().marker().markLine("\n3 Rute 2.3 texto do verso");
        const int loads = w().chapterLoads();
        QString question;
        // Opens the config dialog, clicks Command1, and answers the confirmation box with
        // `button`; both handlers are armed before the click that opens their box, and they close
        // the boxes innermost first.
        auto answer = [&](QMessageBox::StandardButton button) {
            closeNextModal([&, button](QWidget* box) {
                auto* c = qobject_cast<FrmConfig*>(box);
                QVERIFY(c);
                closeNextModal([&, button](QWidget* m) {
                    auto* msg = qobject_cast<QMessageBox*>(m);
                    question = msg->windowTitle() + "|" + msg->text();
                    QTest::mouseClick(msg->button(button), Qt::LeftButton);
                });
                QTest::mouseClick(c->Command1, Qt::LeftButton);
            });
            w().findChild<QAction*>("mnConfig")->trigger();
        };
        answer(QMessageBox::No);
        QCOMPARE(question, QString("Apagar Marcas|Tem serteza que deseja apagar todas as marcas da bíblia"));
        QCOMPARE(w().state().listPen.size(), size_t(2));
        QVERIFY(w().chapterLoads() > loads);  // shown again whatever the answer
        answer(QMessageBox::Yes);
        QVERIFY(w().state().listPen.empty());
        // After Yes the verse may keep a background, but not the one checked here.
        QVERIFY(!formatOf("2 Rute 2.2").hasProperty(QTextFormat::BackgroundBrush) ||
                formatOf("2 Rute 2.2").background().color() != colorFromBgr(65535));
        // Clearing also rewrites the marks file to a single "False" line.
        QCOMPARE(textfile::readAll(dir_->filePath("cMar.ini").toStdString()).value_or(""), std::string("False\r\n"));
    }

    // With a search window in front there is no active chapter view, so the chapter is saved
    // beforehand and the new background can only show in a later window.
    void withASearchWindowActiveOnlyTheBoxChanges() {
        w_ = openMainWindow(dir_->path());
        QVERIFY(w_);
        const uint32_t background = view()->backColor();
        RichTextView* chapter = view();
        w().newSearch();
        QVERIFY(!w().activeChapterView());
        const int loads = w().chapterLoads();
        uint32_t boxColour = 0;
        closeNextModal([&](QWidget* box) {
            auto* c = qobject_cast<FrmConfig*>(box);
            closeNextModal([](QWidget* picker) {
                auto* p = qobject_cast<settings::FrmColor*>(picker);
                QTest::mousePress(p->pctCircle(), Qt::LeftButton, {}, bandPoint(4));
                QTest::mouseRelease(p->pctCircle(), Qt::LeftButton, {}, bandPoint(4));
                QTest::mouseClick(p->sbOK(), Qt::LeftButton);
            });
            QTest::mouseClick(c->pCorFundo, Qt::LeftButton);
            // Read after the picker closes but before Cmdaplicar, so it is the colour the box took
            // from band 4.
            boxColour = c->pCorFundo->colour();
            QTest::mouseClick(c->Cmdaplicar, Qt::LeftButton);
        });
        w().findChild<QAction*>("mnConfig")->trigger();
        QCOMPARE(boxColour, bandColour(4));
        QCOMPARE(w().chapterLoads(), loads);  // no chapter is loaded with a search window in front
        QCOMPARE(chapter->backColor(), background);
        QCOMPARE(w().state().currentSettings.backgroundColour, bandColour(4));
        // The next chapter window has it.
        w().newWindow();
        QCOMPARE(view()->backColor(), bandColour(4));
    }

    // The stored file switches the tip off; the watch timer runs through start-up and a further
    // 100 ms, and closes any modal box it finds, so `seen` stays false only if no box opened.
    void noTipAtStartWhenItIsSwitchedOff() {
        writeSettings(kStoredFile);
        StartupOptions options;
        options.dataDir = dir_->path();
        // Without the splash wait, start-up returns at once and the 100 ms wait covers the time a
        // tip would take to appear.
        options.splashWait = false;
        QTimer watch;
        bool seen = false;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                seen = true;
                box->close();
            }
        });
        watch.start();
        w_ = startOrvalen(options);
        QVERIFY(w_);
        QTest::qWait(100);
        QVERIFY(!seen);
    }
};

QTEST_MAIN(TstSettingsWindow)
#include "tst_settings_window.moc"
