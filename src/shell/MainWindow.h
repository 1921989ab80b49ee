#pragma once
// The main window: the document area with its tabs, the toolbar with the
// chapter list, the books panel, the dictionary panel and the status bar.
// The book list, the chapter list and the status line always describe the
// active chapter window.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <optional>

#include "scripture/Scripture.h"
#include "shell/WindowKind.h"

class FrmTexto;
class QComboBox;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class RichTextView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step: reads the data files of `dataDir` and opens the first
    // chapter window. False, with *error set, when the scripture cannot be
    // read; nothing is opened then.
    bool load(const QString& dataDir, QString* error);

    // Document windows.
    void newWindow();
    QMdiSubWindow* activeWindow() const;
    std::optional<shell::WindowKind> activeKind() const;
    FrmTexto* activeChapterWindow() const;
    RichTextView* activeChapterView() const;

    // Books and chapters.
    void FillBookList();
    void FillChapterList(bool useGivenChapter, int chapter);
    void MenuClick();
    void LoadChapter(const QString& book);
    void UpdateStatusLine();
    void CaretToStart();
    void OpenBookInNewWindow(const QString& chapter, const QString& book);

    QString currentBook() const;
    QString currentChapter() const;

    // Chapter loads still to be skipped (set before reselecting the lists of
    // a window that already shows its text).
    int SkipChapterLoads = 0;

    // Number of chapters put into a view so far (for tests and benchmarks).
    int chapterLoads() const { return chapterLoads_; }

    QListWidget* MenuLivros() const { return menuLivros_; }
    QComboBox* Cap() const { return cap_; }
    QLabel* LblLivroCap() const { return lblLivroCap_; }
    QMdiArea* documentArea() const { return mdi_; }
    const scripture::Scripture& scriptureText() const { return scripture_; }

signals:
    // A chapter is on screen (the view is shown again after a load).
    void chapterShown();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void buildPanels();
    void onChapterSelected();
    void onBookPressed();
    void setActiveCaption(const QString& caption);
    void mParar_Click();
    void onSubWindowActivated(QMdiSubWindow* w);
    void onDocumentClosed();

    scripture::Scripture scripture_;
    QString dataDir_;
    QMdiArea* mdi_ = nullptr;
    // The active document window. Like the documents of any main window it
    // stays active while the focus is on the side panels or the toolbar.
    QPointer<QMdiSubWindow> active_;
    QListWidget* menuLivros_ = nullptr;
    QComboBox* cap_ = nullptr;
    QLabel* lblLivroCap_ = nullptr;
    QLabel* label1_ = nullptr;
    int chapterLoads_ = 0;
};
