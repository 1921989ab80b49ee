#pragma once
// The books panel: the search box, the book-name box with its type-ahead,
// and the list of the 66 books with the separator between the testaments.
// What a choice does to the document windows is the main window's business:
// the panel says what the user did.

#include <QWidget>

struct TypeAheadState;
class QLineEdit;
class QListWidget;

class BooksPanel : public QWidget {
    Q_OBJECT
public:
    BooksPanel(TypeAheadState& typing, QWidget* parent = nullptr);

    // Fills the book list from the catalogue (once, at start-up).
    void FillBookList();
    // The selected row's text: the current book.
    QString currentBook() const;
    // Lays the panel's parts out for its height in units of 1/1440 inch.
    void layoutParts(int heightUnits);
    // Where the focus goes when the book list would take it.
    void setFocusSink(QWidget* sink) { focusSink_ = sink; }

    QListWidget* MenuLivros() const { return menuLivros_; }
    QLineEdit* Text1() const { return text1_; }
    QLineEdit* TxtPesquisar() const { return txtPesquisar_; }

signals:
    // The search box's text, on Enter or a press on the magnifier.
    void searchRequested(const QString& text);
    // A press on a book name in the list.
    void bookPressed();
    // The book list's selection moved, by the user or by the program.
    void bookSelected();
    // Typing in the book-name box selected a book; `changed` when the
    // selection moved to another row.
    void bookTyped(bool changed);
    // A mouse press on the book-name box, before it is emptied.
    void bookBoxPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypeAheadState& typing_;
    QWidget* focusSink_ = nullptr;
    QWidget *picMenu_, *picTop_, *picEsq_, *picDir_, *picfim_;
    QLineEdit* txtPesquisar_;
    QLineEdit* text1_;
    QListWidget* menuLivros_;
};
