#pragma once
// The main window: the document area with its tab strip, the toolbar with
// the chapter list, the books panel, the dictionary panel and the status bar.
// The book list, the chapter list and the status line always describe the
// active chapter window.

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "scripture/Scripture.h"
#include "marks/Marks.h"
#include "search/SearchEngine.h"
#include "settings/CurrentSettings.h"
#include "shell/WindowKind.h"

class FrmBrowser;
class FrmTexto;
class ImageButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class RichTextView;
class TabStrip;

// The hidden form that holds the chapter window's context menu.
struct FrmPopup {
    QMenu* mMenu = nullptr;
    QAction* Mpesquisar = nullptr;
    QAction* mMarcar = nullptr;
    QAction* mLimpar = nullptr;
    QAction* DicShow = nullptr;
    QAction* mCapitulo = nullptr;
    QAction* mVoice = nullptr;
    QAction* mExecutar = nullptr;
    QAction* mPausa = nullptr;
    QAction* mParar = nullptr;
    QAction* mCor = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step: reads the data files of `dataDir` and opens the first
    // chapter window. False, with *error set, when the scripture cannot be
    // read; nothing is opened then.
    bool load(const QString& dataDir, QString* error);

    // ---- document windows and tabs
    void newWindow();
    void RefreshForm();
    QMdiSubWindow* FindFormByHandle(QMdiSubWindow* handle) const;
    QMdiSubWindow* activeWindow() const;
    std::optional<shell::WindowKind> activeKind() const;
    FrmTexto* activeChapterWindow() const;
    RichTextView* activeChapterView() const;
    TabStrip* tabStrip() const { return tabs_; }

    // ---- search windows
    // Opens a new, empty search window ("Pesquisar").
    FrmBrowser* openSearchWindow();
    // The toolbar's and the menu's way in: an empty window, nothing searched yet.
    void newSearch();
    // The entry points that search at once: the context menu's word, and
    // the books panel's search box.
    void searchPointedWord();
    void searchFromBooksPanel();
    // Set while a search runs; any change of the active window clears it.
    bool SearchRunning = false;

    // ---- books and chapters
    void FillBookList();
    void FillChapterList(bool useGivenChapter, int chapter);
    void MenuClick();
    void LoadChapter(const QString& book);
    void UpdateStatusLine();
    void CaretToStart();
    void OpenBookInNewWindow(const QString& chapter, const QString& book);
    QString currentBook() const;
    QString currentChapter() const;

    // ---- navigation
    void nextChapter();      // CmdAvancar
    void previousChapter();  // CmdVoltar
    // One tick of the arrow-key timer: acts on the arrow keys pressed since
    // the last tick, in the order left, up, right, down.
    void keyPoll();

    // ---- formatting
    void mInterface();
    void FormatChapter();
    void HighlightOccurrences(RichTextView* view, const QString& word, uint32_t colour, int size, bool bold,
                              bool italic);
    void SetViewRedraw(RichTextView* view, bool suspend);
    void HighlightSearchWordInChapter(const QString& word);
    void HighlightSearchWordInResults(RichTextView* results, const QString& word);
    void SetCorAtual();
    CurrentSettings currentSettings;
    uint32_t VerseNumberColour = 0, KeyWordColour = 0, LinkColour = 0, MarkerColour = 0, BarLabelColour = 0;
    int16_t FormatFontSize() const { return currentSettings.fontSize > 0 ? currentSettings.fontSize : 10; }

    // ---- verse marks
    marks::MarkList listPen;
    // Where the marks are kept: cMar.ini in the program's folder, or in the
    // user's configuration folder when the program's folder is read-only.
    QString marksFile() const;
    void ReadMarkFile();
    // Saves the list now; a failure is reported once, the marks stay in memory.
    bool WriteMarkFile();
    bool IsMarked(const QString& line) const;
    void PaintEntry(const QString& text, uint32_t colour);
    void PaintMarks();
    void markPointedLine();    // mMarcar
    void unmarkPointedLine();  // mLimpar
    void markingOn();          // CmdMarcador, "Marcador"
    void markingOff();         // MarcadorM
    void onTextClicked();
    // Empties the list after asking; the chapter shown is loaded again.
    void clearAllMarks();

    // ---- the dictionary panel
    // Fills a list with the lines of a file; a failure is reported.
    void LoadList(const QString& path, QListWidget* list);
    // Shows the entry of the word selected in the word list.
    void Dic();
    std::string DictionaryText;
    QListWidget* LstDic() const { return lstDic_; }
    QLineEdit* txtPesqDic() const { return txtPesqDic_; }
    RichTextView* TxtDicShow() const { return txtDicShow_; }

    // ---- layout
    void cTamanho();
    void mnuView_Click(int index);
    void DefinirComoPadrao();
    void MouseOverB(ImageButton* button, const QPixmap& hover);
    void MouseFormB();
    void showDictionary(bool open);
    bool dictionaryOpen() const;
    void showAbout();

    // Tools of the context menu whose work this version already does.
    enum class Tool { Search, Marks, Speech, Settings };
    bool available(Tool tool) const;

    // ---- chapter window mouse (the line and the word under the last press)
    void onTextMousePressed(Qt::MouseButton button, int x, int y);
    void onTextMouseMoved();
    QString PointedLine;
    QString PointedWord;
    QString MarkingMode;  // "marca" while the marker tool is on
    FrmPopup& popup() { return popup_; }

    // Chapter loads still to be skipped (set before reselecting the lists of
    // a window that already shows its text).
    int SkipChapterLoads = 0;
    bool TypingInBox = false;
    bool SuppressBoxChange = false;

    // Number of chapters put into a view so far (for tests and benchmarks).
    int chapterLoads() const { return chapterLoads_; }

    QListWidget* MenuLivros() const { return menuLivros_; }
    QComboBox* Cap() const { return cap_; }
    QLabel* LblLivroCap() const { return lblLivroCap_; }
    QLineEdit* Text1() const { return text1_; }
    QMdiArea* documentArea() const { return mdi_; }
    QTimer* TrmTecAtalho() const { return trmTecAtalho_; }
    const scripture::Scripture& scriptureText() const { return scripture_; }
    const search::Corpus& searchCorpus() const { return corpus_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildPanels();
    void buildToolbar(QWidget* panel);
    void buildBooksPanel(QWidget* panel);
    void buildDictionaryPanel(QWidget* panel);
    void buildStatusBar(QWidget* panel);
    void buildPopup();
    void layoutPanels();
    void setDictionaryWidth(int units);
    bool keyFilter(QObject* watched, QEvent* event);

    void onChapterSelected();
    void onBookPressed();
    void onBookSelected();
    void onText1Changed();
    void onDicBoxChanged();
    // The two type-ahead boxes (book name, dictionary word) work alike.
    void typeAhead(QLineEdit* box, QListWidget* list, const std::function<void(bool changed)>& found);
    void showChoiceInBox(QLineEdit* box, const QString& text);
    void onDicWordSelected();
    void setActiveCaption(const QString& caption);
    void setChapterButtons();
    void mParar_Click();

    void onWindowChanged(QMdiSubWindow* w);
    void onTabClick(int button, QMdiSubWindow* w, QPoint globalPos);
    void onCloseWindow(QMdiSubWindow* w);
    void onDocumentDestroyed(QObject* w);
    void selectCaptionInLists(const QString& caption);
    void fillWindowsMenu();
    void openWebPage(const QString& path);

    scripture::Scripture scripture_;
    search::Corpus corpus_;
    QString dataDir_;
    int chapterLoads_ = 0;
    QPointer<QMdiSubWindow> active_;
    QSet<int> pendingKeys_;

    // Panels: 0 toolbar, 1 status bar, 2 dictionary, 3 books.
    std::array<QWidget*, 4> picTools_{};
    int dictionaryWidth_ = 50;  // units of 1/1440 inch
    std::array<QAction*, 7> mnuView_{};

    QMdiArea* mdi_ = nullptr;
    TabStrip* tabs_ = nullptr;
    QMenu* exibir_ = nullptr;
    QMenu* janelas_ = nullptr;

    // Toolbar.
    QWidget* pictopMenu_ = nullptr;
    QComboBox* cap_ = nullptr;
    ImageButton *cmdNovo_ = nullptr, *cmdBusca_ = nullptr, *cmdMapas_ = nullptr, *cmdPesos_ = nullptr,
                *cmdImprimir_ = nullptr, *cmdSalvar_ = nullptr, *cmdOuvir_ = nullptr, *cmdMarcador_ = nullptr;
    ImageButton *cmdVoltar_ = nullptr, *cmdAvancar_ = nullptr;
    ImageButton *dOuvir_ = nullptr, *dMarca_ = nullptr, *sEsq_ = nullptr, *sDir_ = nullptr, *ouvirM_ = nullptr,
                *marcadorM_ = nullptr;
    QWidget* picF_ = nullptr;
    QTimer* trmTecAtalho_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* trmVeVoz_ = nullptr;

    // Books panel.
    QWidget *picMenu_ = nullptr, *picTop_ = nullptr, *picEsq_ = nullptr, *picDir_ = nullptr, *picfim_ = nullptr;
    QLineEdit* txtPesquisar_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QListWidget* menuLivros_ = nullptr;

    // Dictionary panel.
    QWidget *dPicTop_ = nullptr, *dPicEsq_ = nullptr, *dPicDir_ = nullptr, *dPicfim_ = nullptr;
    RichTextView* txtDicShow_ = nullptr;
    QLineEdit* txtPesqDic_ = nullptr;
    QListWidget* lstDic_ = nullptr;
    ImageButton* cmdDicFecha_ = nullptr;
    std::vector<std::string> dicWords_;  // the list's lines, Windows-1252
    QCursor* curA_ = nullptr;           // the marker pointer
    bool marksWriteReported_ = false;
    bool addMark(const QString& line);

    // Status bar.
    QLabel* lblLivroCap_ = nullptr;
    QLabel* label1_ = nullptr;

    FrmPopup popup_;
};
