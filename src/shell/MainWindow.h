#pragma once
// The main window: the document area with its tab strip, the toolbar with
// the chapter list, the books panel, the dictionary panel and the status bar.
// It wires the subsystems together; the book list, the chapter list and the
// status line always describe the active chapter window.

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "marks/MarkerTool.h"
#include "search/FrmBrowser.h"
#include "settings/SettingsDialogs.h"
#include "shell/AppState.h"
#include "shell/FrmPopup.h"
#include "shell/WindowKind.h"
#include "speech/Reader.h"

class BooksPanel;
class DictionaryPanel;
class FrmMapas;
class FrmTexto;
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
class SpeechEngine;
class Toolbar;
class VoiceSelector;

class MainWindow : public QMainWindow,
                   private marks::MarksHost,
                   private search::SearchHost,
                   private ReadingSource,
                   private settings::ConfigHost {
    Q_OBJECT
public:
    // `engine` reads aloud; without one the program has no voice.
    explicit MainWindow(SpeechEngine* engine = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step: reads the data files of `dataDir` and opens the first
    // chapter window. False, with *error set, when the scripture cannot be
    // read; nothing is opened then.
    bool load(const QString& dataDir, QString* error);
    // What the load step found worth telling (a damaged biblia.Txt, marks
    // that could not be read or were copied aside), each once, in message
    // boxes over the shown window.
    void showStartupNotices();

    AppState& state() { return state_; }

    // ---- document windows and tabs
    void newWindow();
    void RefreshForm() override;
    QMdiSubWindow* FindFormByHandle(QMdiSubWindow* handle) const;
    QMdiSubWindow* activeWindow() const;
    std::optional<shell::WindowKind> activeKind() const;
    FrmTexto* activeChapterWindow() const;
    RichTextView* activeChapterView() const override;
    // The text view of the active document window, whatever its kind
    // (the chapter, the search results, the map), or none.
    RichTextView* activeTextView() const;
    TabStrip* tabStrip() const { return tabs_; }

    // ---- search windows
    // Opens a new search window ("Pesquisar") with `text` in its box.
    FrmBrowser* openSearchWindow(const QString& text);
    // The toolbar's and the menu's way in: an empty window, nothing searched yet.
    void newSearch();
    // The ways in that search at once: the context menu's word, and the
    // books panel's search box.
    void searchPointedWord();
    void searchFromBooksPanel(const QString& text);

    // ---- maps, weights and measures, the component update
    // A new map window ("Mapas"), showing the first map; one more each time.
    FrmMapas* openMapWindow();
    // The weights-and-measures page in the browser.
    void showWeightsAndMeasures();
    // The component-update prompt, modal; for reading aloud without its voice.
    void showComponentPrompt();

    // ---- books and chapters
    void FillChapterList(bool useGivenChapter, int chapter);
    void MenuClick();
    // True when the page was shown or the load skipped; false when it could not be shown.
    bool LoadChapter(const QString& book);
    void UpdateStatusLine();
    void CaretToStart();
    void OpenBookInNewWindow(const QString& chapter, const QString& book);
    QString currentBook() const override;
    QString currentChapter() const override;

    // ---- navigation
    void nextChapter();      // CmdAvancar
    void previousChapter();  // CmdVoltar
    // One tick of the arrow-key timer: acts on the arrow keys pressed since
    // the last tick, in the order left, up, right, down.
    void keyPoll();

    // ---- formatting and colours
    void mInterface();
    void FormatChapter();
    void HighlightSearchWordInChapter(const QString& word);
    // The settings dialog's own operation: applies the current settings.
    void SetCorAtual();
    settings::SettingsDialogs& settingsDialogs() { return *settings_; }

    // ---- verse marks
    marks::MarkerTool& marker() { return *marker_; }
    void PaintMarks();
    void clearAllMarks() override;

    // ---- reading aloud
    Reader& reader() { return *reader_; }
    VoiceSelector& voices() { return *voices_; }

    // ---- print and export
    void printActive();   // CmdImprimir, "Imprimir"
    void exportActive();  // CmdSalvar, "Exportar"

    // ---- panels
    void cTamanho();
    void mnuView_Click(int index);
    void DefinirComoPadrao();
    void showDictionary(bool open);
    bool dictionaryOpen() const;
    void showAbout();

    // Tools of the context menu whose work this version already does.
    enum class Tool { Search, Marks, Speech, Settings };
    bool available(Tool tool) const;

    FrmPopup& popup() { return popup_; }

    // Number of chapters put into a view so far (for tests and benchmarks).
    int chapterLoads() const { return chapterLoads_; }

    QListWidget* MenuLivros() const { return menuLivros_; }
    QLineEdit* Text1() const;
    QListWidget* LstDic() const;
    QLineEdit* txtPesqDic() const;
    RichTextView* TxtDicShow() const;
    QComboBox* Cap() const { return cap_; }
    QLabel* LblLivroCap() const { return lblLivroCap_; }
    QMdiArea* documentArea() const { return mdi_; }
    QTimer* TrmTecAtalho() const { return trmTecAtalho_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A name for all that a loaded page is made of.
    QString chapterRecipe(int chapter, const std::string& page) const;
    // MarksHost, SearchHost, ReadingSource and ConfigHost.
    bool hasActiveWindow() const override { return activeWindow() != nullptr; }
    QString chapterText() const override;
    QString pointedLine() const override { return state_.PointedLine; }
    void stopReading() override { mParar_Click(); }
    void reloadActiveChapter() override;
    void openSearchResult(const QString& book, std::optional<int> chapter, const QString& searched) override;

    void buildMenus();
    void buildPanels();
    void buildStatusBar(QWidget* panel);
    void wireToolbar();
    void wirePopup();
    void layoutPanels();
    void setDictionaryWidth(int units);
    bool keyFilter(QObject* watched, QEvent* event);
    // The controls Tab steps through: the active document's, then the panels'.
    QList<QWidget*> focusChain() const;
    bool focusNextInChain(QWidget* from, bool forward);

    void onChapterSelected();
    void onBookPressed();
    void onBookSelected();
    void onBookTyped(bool changed);
    void setActiveCaption(const QString& caption);
    void setChapterButtons();
    void mParar_Click();
    void onMarkingChanged(bool on);

    void onWindowChanged(QMdiSubWindow* w);
    void onTabClick(int button, QMdiSubWindow* w, QPoint globalPos);
    void onCloseWindow(QMdiSubWindow* w);
    void onDocumentDestroyed(QObject* w);
    // Puts a new document window in the area, with its tab, and in front.
    void addDocument(QMdiSubWindow* w);
    void selectCaptionInLists(const QString& caption);
    void fillWindowsMenu();
    void openWebPage(const QString& path);
    void onTextMousePressed(Qt::MouseButton button, int x, int y);
    void onTextMouseMoved();

    AppState state_;
    int chapterLoads_ = 0;
    QString damagedScripture_;  // the start-up check's finding, until shown
    QPointer<QMdiSubWindow> active_;
    QSet<int> pendingKeys_;

    // Panels: 0 toolbar, 1 status bar, 2 dictionary, 3 books.
    std::array<QWidget*, 4> picTools_{};
    Toolbar* toolbar_ = nullptr;
    DictionaryPanel* dictionary_ = nullptr;
    BooksPanel* books_ = nullptr;
    // The two lists every chapter window is described by.
    QListWidget* menuLivros_ = nullptr;
    QComboBox* cap_ = nullptr;
    int dictionaryWidth_ = 50;  // units of 1/1440 inch
    std::array<QAction*, 7> mnuView_{};

    QMdiArea* mdi_ = nullptr;
    TabStrip* tabs_ = nullptr;
    QMenu* exibir_ = nullptr;
    QMenu* janelas_ = nullptr;
    QTimer* trmTecAtalho_ = nullptr;
    QTimer* timer1_ = nullptr;

    std::unique_ptr<marks::MarkerTool> marker_;
    std::unique_ptr<SpeechEngine> noVoice_;  // stands in when no engine was given
    Reader* reader_ = nullptr;
    VoiceSelector* voices_ = nullptr;
    std::unique_ptr<settings::SettingsDialogs> settings_;

    // Status bar.
    QLabel* lblLivroCap_ = nullptr;
    QLabel* label1_ = nullptr;

    FrmPopup popup_;
};
