#pragma once
// What the window tests do again and again: open a main window on a data
// folder, and find the point of a character in a text view.

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>

#include "platform/RichTextView.h"
#include "shell/MainWindow.h"

// A main window loaded from `dataDir`, shown and active; empty if it fails.
inline std::unique_ptr<MainWindow> openMainWindow(const QString& dataDir) {
    auto w = std::make_unique<MainWindow>();
    QString error;
    if (!w->load(dataDir, &error)) return nullptr;
    w->resize(1100, 760);
    w->show();
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
    return w;
}

// The middle of the character at `index`, in the view's own pixels.
inline QPoint pointOf(RichTextView* view, int index) {
    QTextCursor c(view->document());
    c.setPosition(view->indexToDocPos(index));
    const QRect left = view->cursorRect(c);
    c.setPosition(view->indexToDocPos(index) + 1);
    const QRect right = view->cursorRect(c);
    return QPoint((left.x() + right.x()) / 2, left.center().y());
}

// The format of the character at `index`.
inline QTextCharFormat formatAt(RichTextView* view, int index) {
    QTextCursor c(view->document());
    c.setPosition(view->indexToDocPos(index) + 1);
    return c.charFormat();
}
