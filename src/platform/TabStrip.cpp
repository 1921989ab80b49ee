#include "platform/TabStrip.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

TabStrip::TabStrip(QObject* parent) : QObject(parent) {}

void TabStrip::attach(QMdiArea* area) {
    area_ = area;
    area->setViewMode(QMdiArea::TabbedView);
    area->setDocumentMode(true);
    area->setTabsMovable(false);
    area->setTabsClosable(false);  // the close buttons are ours: the program closes the window
    // The windows are never maximized: each one fills the area already.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    viewportObject_ = area->viewport();
    area->viewport()->installEventFilter(this);
    bar_ = area->findChild<QTabBar*>();
    barObject_ = bar_.data();
    if (bar_) {
        bar_->setObjectName("m_cMDITabs");
        bar_->setExpanding(false);
        bar_->setElideMode(Qt::ElideNone);
        bar_->setTabsClosable(true);
        // The area would close the window itself; closing is the program's.
        QObject::disconnect(bar_, SIGNAL(tabCloseRequested(int)), area, nullptr);
        bar_->installEventFilter(this);
        connect(bar_, &QTabBar::tabCloseRequested, this, [this](int index) {
            if (QMdiSubWindow* w = windowAt(index)) emit CloseWindow(w);
        });
    }
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // The area reports no window when the focus merely leaves it.
        if (!w || w == last_) return;
        last_ = w;
        // A window left behind while the area changed size takes the new
        // size as it comes forward.
        fit(w->mdiArea(), w);
        emit WindowChanged(w);
    });
}

void TabStrip::addWindow(QMdiSubWindow* w) {
    if (!area_) return;
    w->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    area_->addSubWindow(w);
    w->setSystemMenu(nullptr);
    fit(area_, w);
    w->show();
}

void TabStrip::fit(QMdiArea* area, QMdiSubWindow* w) {
    if (!area || !w) return;
    const QRect whole = area->viewport()->rect();
    if (w->geometry() != whole) w->setGeometry(whole);
}

QMdiSubWindow* TabStrip::windowAt(int index) const {
    if (!area_ || index < 0) return nullptr;
    const auto windows = area_->subWindowList(QMdiArea::CreationOrder);
    return index < windows.size() ? windows.at(index) : nullptr;
}

void TabStrip::refresh() {
    if (!bar_) return;
    const auto windows = area_->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < bar_->count() && i < windows.size(); ++i) {
        const QString caption = windows.at(i)->windowTitle();
        if (bar_->tabText(i) != caption) bar_->setTabText(i, caption);
    }
}

void TabStrip::setTabsBelow(bool below) {
    below_ = below;
    if (!area_) return;
    area_->setTabPosition(below ? QTabWidget::South : QTabWidget::North);
    // The area puts its own closing rule back on the strip: every tab keeps its close button.
    if (bar_) bar_->setTabsClosable(true);
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
    // The toolkit's own menu of a tab (with its "close" item) never shows:
    // a right click is reported like any other, and the program answers it.
    // Compared as plain objects: while the strip is being torn down the
    // watched object is no longer a tab bar, and must not be taken for one.
    // Only the window in front follows the area's size at once; the others
    // follow when they come forward. Compared as plain objects, and the area
    // found by a checked cast: while the area is being torn down its
    // viewport still gets events, and the area is no longer one.
    if (watched == viewportObject_.data() && event->type() == QEvent::Resize) {
        if (auto* area = qobject_cast<QMdiArea*>(watched->parent())) fit(area, area->currentSubWindow());
        return QObject::eventFilter(watched, event);
    }
    const bool onBar = watched == barObject_.data();
    if (onBar && event->type() == QEvent::ContextMenu) return true;
    if (!onBar || event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
    auto* e = static_cast<QMouseEvent*>(event);
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
    const int index = bar_->tabAt(e->position().toPoint());
    const QPoint global = e->globalPosition().toPoint();
    QPointer<QTabBar> bar = bar_;
    // Let the strip activate the tab's window first, then report the click.
    static_cast<QObject*>(bar_.data())->event(event);
    if (!bar) return true;
    if (index < 0) {
        emit TabBarClick(button, global);
        return true;
    }
    QMdiSubWindow* w = windowAt(index);
    if (w && button == 2 && area_->activeSubWindow() != w) area_->setActiveSubWindow(w);
    if (w && button != 0) emit TabClick(button, w, global);
    return true;
}
