#pragma once
// The type-ahead of a text box over a list (the book name over the book
// list, the dictionary word over the word list): what is typed selects the
// first entry that begins so, and the rest of that entry is shown selected
// after the caret, so that the next key replaces it.

#include <QString>
#include <functional>

class QLineEdit;
class QListWidget;

// Shared by every type-ahead box of the program.
struct TypeAheadState {
    bool TypingInBox = false;        // set while a box's typing selects in its list
    bool SuppressBoxChange = false;  // set while the program itself writes into a box
};

// Runs after the box changed: selects the first entry of `list` that begins
// with what is typed up to the caret (ignoring case) and calls found(changed)
// with whether the selection moved; where nothing begins so, the box keeps
// what was typed up to the caret.
void typeAhead(TypeAheadState& state, QLineEdit* box, QListWidget* list, const std::function<void(bool changed)>& found);

// Shows an entry chosen in the list in its box, without running the box's
// own change rule.
void showChoiceInBox(TypeAheadState& state, QLineEdit* box, const QString& text);
