#pragma once
// The tab strip over the document windows of the main window: one tab per
// window, labelled with its caption. It activates a window when its tab is
// clicked and reports clicks and close requests; closing is left to the
// program.
//
// Every document window fills the area, without a frame, whether it is in
// front or not. Bringing a tab forward then only raises its window: no text
// is laid out again for a change of size, as it would be if the area
// restored the window left behind and maximized the one brought forward.

#include <QObject>
#include <QPoint>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>


class TabStrip : public QObject {
    Q_OBJECT
public:
    explicit TabStrip(QObject* parent = nullptr);

    // From now on the strip follows the area's document windows.
    void attach(QMdiArea* area);
    // Adds a document window to the area, filling it, and shows it. Its
    // system menu is taken away: a document window closes through its tab.
    void addWindow(QMdiSubWindow* window);
    // Re-reads the windows' captions.
    void refresh();
    // Tabs below the documents (true) or above them.
    void setTabsBelow(bool below);
    bool tabsBelow() const { return below_; }

    QTabBar* tabBar() const { return bar_; }
    // The window whose tab stands at the index, or nothing.
    QMdiSubWindow* windowAt(int index) const;

signals:
    // Whenever the active document window changes, by any means.
    void WindowChanged(QMdiSubWindow* window);
    // A tab was clicked (button 1 left, 2 right), after its window became active.
    void TabClick(int button, QMdiSubWindow* window, QPoint globalPos);
    // The user asked to close a tab.
    void CloseWindow(QMdiSubWindow* window);
    // A click on the strip outside the tabs.
    void TabBarClick(int button, QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the window the area's whole size, when it has another.
    static void fit(QMdiArea* area, QMdiSubWindow* window);

    QPointer<QMdiArea> area_;
    QPointer<QTabBar> bar_;
    QPointer<QObject> barObject_;  // the same, for comparing without a cast
    QPointer<QObject> viewportObject_;  // the area's viewport, likewise
    QPointer<QMdiSubWindow> last_;
    bool below_ = false;
};
