// Maps, weights and measures and the update prompt in the main window: the
// toolbar buttons and menu items that open them, a map window among the
// other document windows (its kind, tab, status line and tools), the pages
// handed to the browser, and what the user sees when no browser starts.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "MapFixture.h"
#include "extras/FrmComponente.h"
#include "extras/FrmMapas.h"
#include "extras/MapView.h"
#include "platform/ImageButton.h"
#include "platform/TabStrip.h"
#include "shell/Fixture.h"
#include "shell/WindowHelpers.h"
#include "shell/Toolbar.h"

// Takes the addresses the program asks the system to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Filled in the order the program hands addresses to the system; the tests compare whole
    // lists, so a repeated address counts twice and order matters.
    QList<QUrl> urls;
public slots:
    // Reached by name because init passes "open" to QDesktopServices::setUrlHandler, which invokes
    // the named slot; renaming it or dropping the slots section stops the recording.
    void open(const QUrl& url) { urls << url; }
};

// Each test gets a new main window over one data directory, written once; init rewrites the pages
// and reinstalls the URL handlers so a test that deletes a page or unsets a handler does not
// affect the next.
class TstExtrasMain : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Built in init and reset in cleanup, so each test starts with only the chapter window that
    // openMainWindow opens.
    std::unique_ptr<MainWindow> w_;
    UrlRecorder recorder_;

    MainWindow& w() { return *w_; }
    template <class T>
    T* child(const char* name) {
        // findChild searches all descendants by objectName and gives nullptr when none matches;
        // the callers dereference the result directly.
        return w_->findChild<T*>(name);
    }
    // Null whenever the active document window is not a map window, which is how the tests check
    // that a map window came to the front.
    FrmMapas* activeMaps() { return qobject_cast<FrmMapas*>(w().activeWindow()); }
    QTabBar* tabs() { return w().tabStrip()->tabBar(); }
    // Clicks the centre of the tab, away from the close button on its right side, so the tab is
    // selected rather than closed.
    void clickTab(int index) { QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center()); }
    // Must equal the URL the program builds: for "pm.htm" it is the file URL of the absolute path
    // in the temporary directory, so a relative or differently joined path would fail the list
    // comparisons.
    QUrl page(const QString& name) { return QUrl::fromLocalFile(QDir(dir_.path()).absoluteFilePath(name)); }

    // QVERIFY inside this helper returns only from the helper; the failure is recorded, but the
    // calling test goes on.
    static void writeText(const QString& path, const QByteArray& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    void initTestCase() {
        // Written once for all tests; the 900 by 675 map pictures are read by the map windows
        // opened from the toolbar and menu.
        writeFixtureBiblia(dir_.path());
        QVERIFY(writeMapPictures(dir_.path(), QSize(900, 675)));
    }
    void init() {
        // Rewritten before every test because missingPageOpensNothing deletes it; the bytes are
        // windows-1252, as the meta tag declares.
        writeText(QDir(dir_.path()).filePath("pm.htm"), "<meta charset=\"windows-1252\"><p>C\xF4vado</p>");
        // Makes the folder for voz.htm, the page updatePrompt expects "Sim" to open.
        QDir(dir_.path()).mkpath("site/orvalen");
        writeText(QDir(dir_.path()).filePath("site/orvalen/voz.htm"), "<meta charset=\"windows-1252\"><p>Voz</p>");
        // Both schemes go to the recorder before the window exists, so no browser starts and every
        // opened address is caught; https covers the update address in
        // updatePromptOpensAnAddressChosenEarlier.
        QDesktopServices::setUrlHandler("file", &recorder_, "open");
        QDesktopServices::setUrlHandler("https", &recorder_, "open");
        // recorder_ lives across tests, so its list is emptied here.
        recorder_.urls.clear();
        w_ = openMainWindow(dir_.path());
        QVERIFY(w_);
    }
    void cleanup() {
        // Destroys the window and with it every map window, so no tab carries into the next test.
        w_.reset();
        // Both handlers are unset even if a test already removed one;
        // withoutABrowserTheAddressIsShown unsets "file" itself.
        QDesktopServices::unsetUrlHandler("file");
        QDesktopServices::unsetUrlHandler("https");
    }

    void toolbarButtonOpensAMapWindow() {
        // Tab 0 is the chapter window opened at start, so the first map window becomes tab 1 and
        // the count goes to 2.
        QTest::mouseClick(child<ImageButton>("CmdMapas"), Qt::LeftButton);
        FrmMapas* maps = activeMaps();
        QVERIFY(maps);
        QCOMPARE(maps->windowTitle(), QString("Mapas"));
        QCOMPARE(w().activeKind(), shell::WindowKind::Map);
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(tabs()->tabText(1), QString("Mapas"));
        QCOMPARE(tabs()->currentIndex(), 1);
        // The status label that normally names book and chapter shows the window title instead.
        QCOMPARE(w().LblLivroCap()->text(), QString("Mapas"));
        // Map 1, with the arrows of the first map.
        QCOMPARE(maps->CmdMapas()->currentIndex(), 0);
        QCOMPARE(QFileInfo(maps->Mapas()->picturePath()).fileName(), QString("map1.jpg"));
        // On map 1 there is nothing before, so Voltar is off while Avançar is on.
        QVERIFY(!maps->CmdVoltar()->isEnabled());
        QVERIFY(maps->CmdAvancar()->isEnabled());
        // The chapter tools rest while a map window is active.
        QVERIFY(!w().Cap()->isEnabled());
        // The mark menu item follows the chapter tools and is disabled with them.
        QVERIFY(!child<QAction>("mnMarcado")->isEnabled());
        // The overlay buttons stay visible even while the chapter tools are disabled.
        for (const char* overlay : {"dMarca", "dOuvir", "SDir", "SEsq"}) QVERIFY(child<ImageButton>(overlay)->isVisible());
        // The view is reached like every document's: the active window's `Mapas`.
        QCOMPARE(maps->Mapas(), maps->findChild<RichTextView*>("Mapas"));

        // Each press opens one more, never reusing the first.
        QTest::mouseClick(child<ImageButton>("CmdMapas"), Qt::LeftButton);
        // The second map window takes tab 2.
        QCOMPARE(tabs()->count(), 3);
        QVERIFY(activeMaps() && activeMaps() != maps);
        QCOMPARE(tabs()->tabText(2), QString("Mapas"));
    }

    // The menu item does the same as the toolbar button: two triggers give three document windows.
    void menuItemOpensAMapWindow() {
        QAction* item = child<QAction>("mnVerMapas");
        QCOMPARE(item->text(), QString("Ver Mapas"));
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(activeMaps());
        QCOMPARE(w().LblLivroCap()->text(), QString("Mapas"));
        item->trigger();
        // Counts the MDI sub-windows directly, not the tabs: one chapter window plus two map
        // windows.
        QCOMPARE(w().documentArea()->subWindowList().size(), 3);
    }

    void backToTheTabShowsTheFirstMap() {
        QTest::mouseClick(child<ImageButton>("CmdMapas"), Qt::LeftButton);
        FrmMapas* maps = activeMaps();
        // Four presses from index 0 reach index 4, map5.jpg.
        for (int i = 0; i < 4; ++i) QTest::mouseClick(maps->CmdAvancar(), Qt::LeftButton);
        QCOMPARE(maps->CmdMapas()->currentIndex(), 4);

        // Going to the chapter tab switches the kind, the label and the chapter tools back.
        clickTab(0);
        QCOMPARE(w().activeKind(), shell::WindowKind::Chapter);
        QCOMPARE(w().LblLivroCap()->text(), QString("Gênesis - Comentários"));
        QVERIFY(w().Cap()->isEnabled());

        // Coming back resets the map window to index 0 and map1.jpg, though it was left on index
        // 4.
        clickTab(1);
        QCOMPARE(w().activeWindow(), maps);
        QCOMPARE(maps->CmdMapas()->currentIndex(), 0);
        QCOMPARE(QFileInfo(maps->Mapas()->picturePath()).fileName(), QString("map1.jpg"));
        QVERIFY(!maps->CmdVoltar()->isEnabled());
        QVERIFY(maps->CmdAvancar()->isEnabled());
        QCOMPARE(w().LblLivroCap()->text(), QString("Mapas"));
    }

    void closingTheMapTab() {
        QTest::mouseClick(child<ImageButton>("CmdMapas"), Qt::LeftButton);
        // QPointer becomes null when the window is deleted, so the test can see the window really
        // went away and was not only hidden.
        QPointer<FrmMapas> maps = activeMaps();
        // Relies on the tab's close button being on the right side; a null button here means the
        // tab is not closable.
        QWidget* close = tabs()->tabButton(1, QTabBar::RightSide);
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        // QTRY_VERIFY runs the event loop while it waits, so a deletion that happens a little
        // later still passes.
        QTRY_VERIFY(!maps);
        QCOMPARE(tabs()->count(), 1);
        // With the only map window gone, the chapter window is active again.
        QCOMPARE(w().activeKind(), shell::WindowKind::Chapter);
        QCOMPARE(w().LblLivroCap()->text(), QString("Gênesis - Comentários"));
    }

    // The two tools are live: no disabled look, and the hover picture like the others.
    void mapAndWeightButtonsLookAlive() {
        // Both tools are checked the same way: enabled, plain at rest, the hover picture on entry,
        // and plain again on leaving.
        for (const char* name : {"CmdMapas", "CmdPesos"}) {
            ImageButton* b = child<ImageButton>(name);
            QVERIFY(b->isEnabled());
            QVERIFY(b->picture().isNull());  // at rest the toolbar's own drawing shows
            QTest::mouseMove(b, b->rect().center());
            // The hover picture is set through event handling, hence the polling check.
            QTRY_VERIFY(!b->picture().isNull());
            // Over the background again, back to rest.
            QWidget* background = child<QWidget>("PictopMenu");
            // Point (5,5) of PictopMenu is taken to be bare background, away from every button.
            QTest::mouseMove(background, QPoint(5, 5));
            QTRY_VERIFY(b->picture().isNull());
        }
        QVERIFY(child<QAction>("mnVerMapas")->isEnabled());
        QVERIFY(child<QAction>("mnPesos")->isEnabled());
    }

    void weightsAndMeasuresOpenInTheBrowser() {
        QTest::mouseClick(child<ImageButton>("CmdPesos"), Qt::LeftButton);
        // One click hands exactly one local file URL for pm.htm to the system.
        QCOMPARE(recorder_.urls, QList<QUrl>({page("pm.htm")}));
        QAction* item = child<QAction>("mnPesos");
        QCOMPARE(item->text(), QString("Ver Pesos e Medidas"));
        item->trigger();
        // The menu item opens the same page again; nothing stops the repeat.
        QCOMPARE(recorder_.urls, QList<QUrl>({page("pm.htm"), page("pm.htm")}));
        QVERIFY(recorder_.urls.front().isLocalFile());
    }

    void missingPageOpensNothing() {
        // With pm.htm gone, neither the button nor the menu item may open anything or show a box.
        QVERIFY(QFile::remove(QDir(dir_.path()).filePath("pm.htm")));
        bool boxShown = false;
        // Polls every 10 ms for a modal widget and closes it, so a box run with exec() cannot
        // block the test and its appearance is recorded.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                boxShown = true;
                box->close();
            }
        });
        watch.start(10);
        QTest::mouseClick(child<ImageButton>("CmdPesos"), Qt::LeftButton);
        child<QAction>("mnPesos")->trigger();
        // 50 ms gives the watch timer several ticks to catch a box shown late.
        QTest::qWait(50);
        QVERIFY(recorder_.urls.isEmpty());
        QVERIFY(!boxShown);
    }

    // With no browser to start, the address is shown in Portuguese, to be
    // opened by hand. (Offscreen, the system opens nothing by itself.)
    void withoutABrowserTheAddressIsShown_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        // One row: the "file" scheme, the menu item mnPesos, and the absolute path of pm.htm
        // expected in the box.
        QTest::newRow("Pesos e Medidas") << "file" << "mnPesos" << QDir(dir_.path()).absoluteFilePath("pm.htm");
    }
    void withoutABrowserTheAddressIsShown() {
        QFETCH(QString, scheme);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        // With the handler gone, QDesktopServices falls to the system, which opens nothing
        // offscreen, so the program takes the failure path.
        QDesktopServices::unsetUrlHandler(scheme);
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The box's text, title and icon are copied before it closes, because the trigger blocks
        // until it does.
        closeNextModal([&](QWidget* box) {
            auto* m = qobject_cast<QMessageBox*>(box);
            QVERIFY(m);
            text = m->text();
            title = m->windowTitle();
            icon = m->icon();
        });
        child<QAction>(qPrintable(item))->trigger();
        QCOMPARE(title, QString("Orvalen"));
        QCOMPARE(icon, QMessageBox::Warning);
        // The path is shown with native separators, so on Windows the expected text holds
        // backslashes; QVERIFY2 prints the actual text on failure.
        QVERIFY2(text == "Não foi possível abrir o navegador para mostrar a página:\n" + QDir::toNativeSeparators(shown) +
                         "\n\nAbra esse endereço no seu navegador.",
                 qPrintable(text));
    }

    void updatePrompt() {
        // A hover picture showing when the prompt opens goes back to rest.
        ImageButton* novo = child<ImageButton>("CmdNovo");
        // The hover picture is made to show first, so the prompt's effect on it can be checked.
        QTest::mouseMove(novo, novo->rect().center());
        QTRY_VERIFY(!novo->picture().isNull());

        QStringList seen;
        bool centred = false;
        // showComponentPrompt blocks in a modal loop, so the checks run from a zero-delay timer
        // that fires inside that loop; a failing QTRY_VERIFY returns only from this lambda.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<FrmComponente*>(QApplication::activeModalWidget()));
            auto* prompt = qobject_cast<FrmComponente*>(QApplication::activeModalWidget());
            seen << prompt->windowTitle() << prompt->Label2()->text() << prompt->Label1()->text()
                 << prompt->Label3()->text() << prompt->CmdNao()->text() << prompt->CmdSim()->text();
            // Read while the prompt is open: the hover picture must already be back at rest.
            seen << (novo->picture().isNull() ? "hover cleared" : "hover left");
            const QRect screen = prompt->screen()->availableGeometry();
            // Centre within one pixel on each axis, allowing for rounding of odd sizes.
            centred = std::abs(prompt->frameGeometry().center().x() - screen.center().x()) <= 1 &&
                      std::abs(prompt->frameGeometry().center().y() - screen.center().y()) <= 1;
            // "Sim" twice: twice the page; the prompt stays.
            QTest::mouseClick(prompt->CmdSim(), Qt::LeftButton);
            QTest::mouseClick(prompt->CmdSim(), Qt::LeftButton);
            seen << (prompt->isVisible() ? "still open" : "closed");
            // "Não" closes the prompt, which lets showComponentPrompt return.
            QTest::mouseClick(prompt->CmdNao(), Qt::LeftButton);
        });
        w().showComponentPrompt();
        // Exact strings, trailing spaces included, as the prompt sets them.
        QCOMPARE(seen, QStringList({"Instalar Coponente ", "Atenção: ",
                                    "Para usar este recurso é preciso instalar o Update da Orvalen.",
                                    "Deseja fazer o download do Update agora?", "Não", "Sim", "hover cleared",
                                    "still open"}));
        QVERIFY(centred);
        // On this system no download suits: the program's page on the voice opens.
        QCOMPARE(recorder_.urls, QList<QUrl>({page("site/orvalen/voz.htm"), page("site/orvalen/voz.htm")}));
        // No address is stored when no download suits the system.
        QVERIFY(w().state().UpdateAddress.isEmpty());
        // The prompt is fully closed after showComponentPrompt returns.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // An address chosen earlier (by a system with a download of its own) is
    // kept, and "Sim" opens it.
    void updatePromptOpensAnAddressChosenEarlier() {
        const QString earlier = "https://www.orvalen.com.br/orvalen/orvalen_update_winxp.exe";
        // Set before the prompt opens so "Sim" finds a stored address; being https, it reaches the
        // recorder through the second handler.
        w().state().UpdateAddress = earlier;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<FrmComponente*>(QApplication::activeModalWidget()));
            auto* prompt = qobject_cast<FrmComponente*>(QApplication::activeModalWidget());
            QTest::mouseClick(prompt->CmdSim(), Qt::LeftButton);
            // Closed directly rather than with "Não", which is enough to end the modal loop.
            prompt->close();
        });
        w().showComponentPrompt();
        QCOMPARE(recorder_.urls, QList<QUrl>({QUrl(earlier)}));
        // Opening the address leaves the stored value as it was.
        QCOMPARE(w().state().UpdateAddress, earlier);
    }

    void updatePromptClosesWithEscape() {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            // Shows the lambda ran, so a prompt that never appeared cannot pass.
            shown = true;
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        w().showComponentPrompt();
        QVERIFY(shown);
        // Escape closes the prompt without opening any page.
        QVERIFY(recorder_.urls.isEmpty());
    }
};

// QTEST_MAIN makes the QApplication, and the moc include is needed because both Q_OBJECT classes
// are declared in this .cpp.
QTEST_MAIN(TstExtrasMain)
#include "tst_extras_main.moc"
