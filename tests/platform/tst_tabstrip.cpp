// The tab strip over the document windows: every window fills the area, so
// that bringing a tab forward lays no text out again.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include "platform/TabStrip.h"

namespace {

// Counts the size changes a widget goes through.
class ResizeCounter : public QObject {
public:
    // Installs itself as an event filter on the widget, so counting starts at construction and
    // earlier resizes are not seen.
    explicit ResizeCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        // Returning false lets every event, resizes included, reach the widget unchanged; the
        // counter only observes.
        if (e->type() == QEvent::Resize) ++count;
        return false;
    }
};

}  // namespace

class TstTabStrip : public QObject {
    Q_OBJECT
    QMdiSubWindow* document(QMdiArea& area, TabStrip& strip, const QString& caption) {
        auto* w = new QMdiSubWindow;
        auto* text = new QTextEdit;
        // 300 copies of a line long enough to wrap give the edit a layout that any resize would
        // have to redo.
        text->setPlainText(QString("%1: uma linha de texto bastante comprida para quebrar\n").arg(caption).repeated(300));
        w->setWidget(text);
        w->setWindowTitle(caption);
        // The window is handed only to the strip; the later checks on area.activeSubWindow() show
        // that it ends up in the area.
        strip.addWindow(w);
        (void)area;
        return w;
    }
    QTabBar* bar(TabStrip& strip) { return strip.tabBar(); }
    void showArea(QMdiArea& area, TabStrip& strip) {
        // The strip is attached before the area is shown and before any window is added.
        strip.attach(&area);
        area.resize(700, 500);
        area.show();
    }
    void click(TabStrip& strip, int tab) {
        // Clicks the centre of the tab's rectangle, then processes events so that the activation
        // has taken effect before the caller checks it.
        QTest::mouseClick(strip.tabBar(), Qt::LeftButton, {}, strip.tabBar()->tabRect(tab).center());
        QApplication::processEvents();
    }

private slots:
    void switchingTabsResizesNoWindow() {
        QMdiArea area;
        TabStrip strip;
        showArea(area, strip);
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QList<QMdiSubWindow*> windows;
        for (const char* caption : {"Gênesis  1", "Salmos  119", "Pesquisa"}) windows << document(area, strip, caption);
        QApplication::processEvents();
        QCOMPARE(bar(strip)->count(), 3);

        QList<ResizeCounter*> counters;
        // Counters go in only after the windows have been shown and laid out, so the first layout
        // is not counted and only resizes caused by switching are.
        for (QMdiSubWindow* w : windows) counters << new ResizeCounter(w->widget());
        for (int round = 0; round < 2; ++round)
            for (int tab : {0, 2, 1, 0}) {
                click(strip, tab);
                QCOMPARE(area.activeSubWindow(), windows[tab]);
                QCOMPARE(area.currentSubWindow()->geometry(), area.viewport()->rect());
            }
        for (int i = 0; i < 3; ++i) QCOMPARE(counters[i]->count, 0);
        // Without a frame: the text takes the whole area.
        for (QMdiSubWindow* w : windows) QCOMPARE(w->widget()->size(), area.viewport()->size());
        qDeleteAll(counters);
    }

    void theWindowsFollowTheAreasSize() {
        QMdiArea area;
        TabStrip strip;
        showArea(area, strip);
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QMdiSubWindow* back = document(area, strip, "Rute  1");
        QMdiSubWindow* front = document(area, strip, "Rute  2");
        QApplication::processEvents();
        QCOMPARE(area.currentSubWindow(), front);
        // The area is resized after the windows exist, so the front window must be refitted to the
        // new viewport.
        area.resize(900, 400);
        QApplication::processEvents();
        QCOMPARE(front->geometry(), area.viewport()->rect());
        click(strip, 0);
        QCOMPARE(area.currentSubWindow(), back);
        // The back window, hidden during the resize, must already match the new viewport when it
        // is brought forward.
        QCOMPARE(back->geometry(), area.viewport()->rect());
        // Tabs below: the area is laid out again, and the window follows.
        strip.setTabsBelow(true);
        QApplication::processEvents();
        QCOMPARE(back->geometry(), area.viewport()->rect());
    }
};

QTEST_MAIN(TstTabStrip)
#include "tst_tabstrip.moc"
