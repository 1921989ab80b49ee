#pragma once
// The chapter window: one chapter (or a book's introduction page) in a
// document window of the main window.

#include <QMdiSubWindow>

class RichTextView;
class QWidget;

class FrmTexto : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit FrmTexto(QWidget* parent = nullptr);

    RichTextView* TxtLivro() const { return txtLivro_; }

private:
    RichTextView* txtLivro_;
    QWidget* picLines_;
};
