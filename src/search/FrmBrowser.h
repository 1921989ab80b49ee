#pragma once
// The search window: the search bar, and the list of verses found, each
// under a reference line that opens its chapter.

#include <QMdiSubWindow>
#include <QPointer>

#include <optional>

#include "scripture/ActiveFormatting.h"
#include "search/RunningSearch.h"
#include "search/SearchEngine.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RichTextView;

namespace search {

// What a search window needs of the program around it.
class SearchHost {
public:
    virtual ~SearchHost() = default;
    // Opens a result's chapter (the introduction page without a chapter) in
    // a new chapter window, with the searched text coloured.
    virtual void openSearchResult(const QString& book, std::optional<int> chapter, const QString& searched) = 0;
    // The window's caption changed: its tab shows the new one.
    virtual void RefreshForm() = 0;
};

// The program's state a search window reads and writes.
struct SearchContext {
    const Corpus& corpus;
    // The running search; the program cancels it when the active window changes.
    RunningSearch& SearchRunning;
    const scripture::ActiveFormatting& formatting;
    SearchHost& host;
};

}  // namespace search

class FrmBrowser : public QMdiSubWindow {
    Q_OBJECT
public:
    // `text` is put into the search box.
    FrmBrowser(const search::SearchContext& context, const QString& text, QWidget* parent = nullptr);

    // Starts a search with what the bar holds, or stops the running one.
    void CmdPesquisar_Click();
    bool running() const { return running_; }
    // Closes the window; a running search is cancelled first.
    void requestClose();

    RichTextView* Pesq() const { return pesq_; }
    QLineEdit* CmbPesquisar() const { return cmbPesquisar_; }
    QPushButton* CmdPesquisar() const { return cmdPesquisar_; }
    QLabel* Nv() const { return nv_; }
    QLabel* LblVer() const { return lblVer_; }
    QCheckBox* ChNovo() const { return chNovo_; }
    QCheckBox* ChAntigo() const { return chAntigo_; }
    QCheckBox* Check1() const { return check1_; }  // the case counts
    QCheckBox* Check2() const { return check2_; }  // whole words only

    int ResultCount = 0;
    bool MatchCase = false;
    bool WholeWords = true;
    // The search text of the last run started here.
    QString SearchText;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class Listing;
    void RunSearch(int firstBook, int lastBook);
    void cInterface();
    void backToIdle();
    void onHover(int x, int y);
    void onPress(int x, int y);
    void warn(const QString& text);

    search::SearchContext ctx_;
    QWidget* picfundo_;
    QWidget* picBarPesq_;
    RichTextView* pesq_;
    QLabel* label4_;
    QLineEdit* cmbPesquisar_;
    QPushButton* cmdPesquisar_;
    QLabel* lblVer_;
    QLabel* nv_;
    QGroupBox* frame2_;
    QGroupBox* frame1_;
    QCheckBox *chNovo_, *chAntigo_, *check1_, *check2_;
    bool running_ = false;
    search::RunningSearch::Token run_;  // this window's run
    bool closePending_ = false;
};
