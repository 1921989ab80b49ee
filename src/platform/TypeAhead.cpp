#include "platform/TypeAhead.h"

#include <QLineEdit>
#include <QListWidget>

void showChoiceInBox(TypeAheadState& state, QLineEdit* box, const QString& text) {
    // While the user types, the caret stays after what was typed and the
    // rest of the word is selected, so that the next key replaces it.
    const int caret = state.TypingInBox ? box->cursorPosition() : 0;
    state.SuppressBoxChange = true;
    box->setText(text);
    state.SuppressBoxChange = false;
    box->setCursorPosition(caret);
    box->setSelection(caret, int(text.size()) - caret);
}

void typeAhead(TypeAheadState& state, QLineEdit* box, QListWidget* list, const std::function<void(bool)>& found) {
    if (state.SuppressBoxChange || box->text().isEmpty()) return;
    const int caret = box->cursorPosition();
    state.TypingInBox = true;
    const QString prefix = box->text().left(caret);
    int row = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) {
            row = i;
            break;
        }
    }
    if (row >= 0) {
        const bool changed = row != list->currentRow();
        if (changed) list->setCurrentRow(row);  // runs the list's own selection rule
        found(changed);
    } else {
        // Nothing begins so: the box keeps what was typed up to the caret.
        state.SuppressBoxChange = true;
        box->setText(prefix);
        box->setCursorPosition(caret);
        state.SuppressBoxChange = false;
    }
    state.TypingInBox = false;
}
