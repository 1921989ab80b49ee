// The main window's frame: the placement of the panels, the menus, the
// toolbar's and the context menu's wiring, the status bar and the about box.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "dictionary/DictionaryPanel.h"
#include "extras/Pages.h"
#include "platform/ImageButton.h"
#include "platform/Panels.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"
#include "scripture/BooksPanel.h"
#include "shell/MainWindow.h"
#include "shell/Toolbar.h"
#include "speech/VoiceSelector.h"

// ---- panels ----------------------------------------------------------------

void MainWindow::buildPanels() {
    // The central widget is the one watched for resizes, so its size, not the window's, drives
    // layoutPanels; eventFilter below recognises it by comparing with centralWidget().
    auto* central = new QWidget(this);
    central->setObjectName("mdiClient");
    setCentralWidget(central);
    central->installEventFilter(this);

    toolbar_ = new Toolbar(central);
    // picTools_ holds the four edge panels by slot: 0 toolbar, 1 status strip, 2 dictionary, 3
    // books; mnuView_ uses the same slots for 0, 1 and 3, while the dictionary's item sits at 4.
    picTools_[1] = new QWidget(central);
    picTools_[1]->setObjectName("PicTools1");
    dictionary_ = new DictionaryPanel(state_.DictionaryText, state_.typing, central);
    books_ = new BooksPanel(state_.typing, central);
    menuLivros_ = books_->MenuLivros();
    cap_ = toolbar_->Cap;
    picTools_[0] = toolbar_;
    picTools_[2] = dictionary_;
    picTools_[3] = books_;

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("DocumentArea");
    mdi_->setBackground(QApplication::palette().brush(QPalette::Dark));
    tabs_ = new TabStrip(this);
    tabs_->setObjectName("m_cMDITabs");

    // Runs after picTools_[1] exists, since the status labels are built into that widget.
    buildStatusBar(picTools_[1]);

    // The books panel: a press opens a book, typing selects one, and the
    // search box opens a search window.
    books_->setFocusSink(toolbar_->PicF);
    connect(books_, &BooksPanel::bookPressed, this, &MainWindow::onBookPressed);
    connect(books_, &BooksPanel::bookSelected, this, &MainWindow::onBookSelected);
    connect(books_, &BooksPanel::bookTyped, this, &MainWindow::onBookTyped);
    connect(books_, &BooksPanel::searchRequested, this, &MainWindow::searchFromBooksPanel);
    // A press on the book box reuses an active chapter window; with no active window, or a search
    // or map window active, it calls newWindow first.
    connect(books_, &BooksPanel::bookBoxPressed, this, [this] {
        const auto kind = activeKind();
        if (!kind || *kind != shell::WindowKind::Chapter) newWindow();
    });

    // The dictionary panel.
    connect(dictionary_, &DictionaryPanel::closeRequested, this, [this] { showDictionary(false); });
    // The lambda reads trmTecAtalho_ only when the signal fires, so it relies on the timer created
    // further down existing by then.
    connect(dictionary_, &DictionaryPanel::wordListFocusChanged, this, [this](bool hasFocus) {
        // While the word list has the focus the arrow keys move through its words.
        if (hasFocus) trmTecAtalho_->stop();
        else trmTecAtalho_->start();
    });

    // Timer1 is single-shot at 10 ms and is restarted on every resize, so a burst of resizes gets
    // one more layout pass 10 ms after the last one.
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setSingleShot(true);
    timer1_->setInterval(10);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::cTamanho);
    // TrmTecAtalho repeats every 10 ms calling keyPoll; nothing here starts it, and the word-list
    // focus handler above stops and restarts it.
    trmTecAtalho_ = new QTimer(this);
    trmTecAtalho_->setObjectName("TrmTecAtalho");
    trmTecAtalho_->setInterval(10);
    connect(trmTecAtalho_, &QTimer::timeout, this, &MainWindow::keyPoll);
}

// Carves the central widget from the edges inward: toolbar on top, status strip at the bottom,
// dictionary on the left, books on the right, and the document area in what remains; values passed
// to px are in the same units as dictionaryWidth_.
void MainWindow::layoutPanels() {
    QWidget* central = centralWidget();
    const int w = central->width(), h = central->height();
    int top = 0, bottom = h, left = 0, right = w;
    // isVisibleTo(central) asks whether the panel would show if central did, so the layout is
    // right even while the window itself is still hidden.
    if (picTools_[0]->isVisibleTo(central)) {
        picTools_[0]->setGeometry(0, 0, w, px(915));
        top = px(915);
    }
    if (picTools_[1]->isVisibleTo(central)) {
        picTools_[1]->setGeometry(0, h - px(375), w, px(375));
        bottom = h - px(375);
    }
    const int middle = std::max(0, bottom - top);
    // The dictionary has no visibility check: it always takes dictionaryWidth_ units, 50 when
    // closed and 3100 when open.
    picTools_[2]->setGeometry(0, top, px(dictionaryWidth_), middle);
    left = px(dictionaryWidth_);
    if (picTools_[3]->isVisibleTo(central)) {
        // The books panel has a fixed width of 3100 units against the right edge; when it is
        // hidden its space goes to the document area.
        picTools_[3]->setGeometry(w - px(3100), top, px(3100), middle);
        right = w - px(3100);
    }
    // Example: dictionary closed and books shown, the document area runs from px(50) to w -
    // px(3100), never narrower than zero.
    mdi_->setGeometry(left, top, std::max(0, right - left), middle);
}

// Lays the panels out, then lets both side panels arrange their parts for the height just set; it
// is reached on resize, from Timer1, and after every view change.
void MainWindow::cTamanho() {
    layoutPanels();
    // The side panels' height, in units, held in 16 bits.
    const int h = std::min(picTools_[3]->height() * 15, 32767);
    // Example: a 2000-pixel panel gives 30000; a 2200-pixel one would give 33000 and is cut to
    // 32767.
    books_->layoutParts(h);
    dictionary_->layoutParts(h);
}

// Three cases in order: resizes of the central widget, Close events of known document windows, and
// everything else, which keyFilter decides.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        // A resize lays the panels out at once and again a moment later.
        cTamanho();
        timer1_->start();
        return false;
    }
    if (event->type() == QEvent::Close) {
        // A document window closes one way only, as its tab closes it, so
        // that the lists and the tools always follow (the toolkit's own
        // Ctrl+W and Ctrl+F4 land here).
        auto* w = qobject_cast<QMdiSubWindow*>(watched);
        // Only sub-windows that FindFormByHandle knows are held back; any other Close passes on to
        // keyFilter.
        if (w && FindFormByHandle(w)) {
            // Ignoring the event keeps the window open; onCloseWindow then runs from the event
            // loop after this event is done, and the QPointer skips it if the window was destroyed
            // meanwhile.
            event->ignore();
            QMetaObject::invokeMethod(
                this, [this, w = QPointer<QMdiSubWindow>(w)] { if (w) onCloseWindow(w); }, Qt::QueuedConnection);
            return true;
        }
    }
    return keyFilter(watched, event);
}

// The check mark of the dictionary's view item is the open state; no separate flag is kept.
bool MainWindow::dictionaryOpen() const { return mnuView_[4]->isChecked(); }

// Sets the check mark first, so dictionaryOpen already agrees when the relayout in
// setDictionaryWidth runs.
void MainWindow::showDictionary(bool open) {
    mnuView_[4]->setChecked(open);
    setDictionaryWidth(open ? 3100 : 50);
}

// Any width above 50 units counts as open, so only 50 or less collapses the panel; the relayout
// through cTamanho follows at once.
void MainWindow::setDictionaryWidth(int units) {
    dictionaryWidth_ = units;
    // Collapsed, the panel is a plain strip of the menu colour.
    dictionary_->setOpen(units > 50);
    cTamanho();
}

// ---- toolbar -------------------------------------------------------------------

void MainWindow::wireToolbar() {
    // Needs toolbar_, cap_, marker_ and reader_ to exist already, since every connection takes
    // those pointers as they are now.
    connect(toolbar_->CmdNovo, &ImageButton::clicked, this, &MainWindow::newWindow);
    connect(toolbar_->CmdVoltar, &ImageButton::clicked, this, &MainWindow::previousChapter);
    connect(toolbar_->CmdAvancar, &ImageButton::clicked, this, &MainWindow::nextChapter);
    connect(toolbar_->CmdBusca, &ImageButton::clicked, this, &MainWindow::newSearch);
    connect(toolbar_->CmdMapas, &ImageButton::clicked, this, &MainWindow::openMapWindow);
    connect(toolbar_->CmdPesos, &ImageButton::clicked, this, &MainWindow::showWeightsAndMeasures);
    // The plain marker button turns marking on and its MarcadorM overlay turns it off;
    // onMarkingChanged hears the result either way.
    connect(toolbar_->CmdMarcador, &ImageButton::clicked, marker_.get(), &marks::MarkerTool::markingOn);
    connect(toolbar_->MarcadorM, &ImageButton::clicked, marker_.get(), &marks::MarkerTool::markingOff);
    connect(marker_.get(), &marks::MarkerTool::markingChanged, this, &MainWindow::onMarkingChanged);
    // currentIndexChanged also fires when the program changes the selection; the index is dropped
    // and onChapterSelected is called with no arguments.
    connect(cap_, &QComboBox::currentIndexChanged, this, [this](int) { onChapterSelected(); });
    connect(toolbar_->CmdImprimir, &ImageButton::clicked, this, &MainWindow::printActive);
    connect(toolbar_->CmdSalvar, &ImageButton::clicked, this, &MainWindow::exportActive);
    // Tools whose work is not in this version yet show their disabled look.
    connect(toolbar_->CmdOuvir, &ImageButton::clicked, reader_, &Reader::listen);
    connect(toolbar_->OuvirM, &ImageButton::clicked, reader_, &Reader::OuvirM_Click);
    // The reader decides when the active-look OuvirM overlay covers the listen button.
    connect(reader_, &Reader::OuvirMVisible, toolbar_->OuvirM, &QWidget::setVisible);
    connect(reader_, &Reader::readingEnded, toolbar_, &Toolbar::MouseFormB);
    connect(reader_, &Reader::componentPromptRequested, this, &MainWindow::showComponentPrompt);
}

// ---- status bar ----------------------------------------------------------------

void MainWindow::buildStatusBar(QWidget* panel) {
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral(
        "#PicTools1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fb, stop:1 #d4e0f3);"
        " border-top: 1px solid #a9bcdc; }"));
    lblLivroCap_ = new QLabel(QStringLiteral("Gênesis - Capítulo: 1 de 50"), panel);
    lblLivroCap_->setObjectName("LblLivroCap");
    lblLivroCap_->setFont(arial(8.25, true));
    lblLivroCap_->setStyleSheet(QStringLiteral("color: rgb(23, 58, 128);"));
    lblLivroCap_->setGeometry(px(285), px(120) - 3, px(4395) - px(285) - 8, 18);
    label1_ = new QLabel(
        QStringLiteral("Seta para cima e para baixo: muda livro -  Seta para esquerda e para direita: muda capítulo "),
        panel);
    label1_->setObjectName("Label1");
    label1_->setFont(arial(8.25));
    label1_->setStyleSheet(QStringLiteral("color: rgb(60, 70, 90);"));
    label1_->setGeometry(px(4395), px(120) - 3, 640, 18);
}

// ---- menus -------------------------------------------------------------------

void MainWindow::buildMenus() {
    menuBar()->setObjectName("MenuBar");
    // Every %1 takes kMenuColour, so the bar and its drop-down menus share one background.
    menuBar()->setStyleSheet(QStringLiteral(
        "QMenuBar { background: %1; } QMenuBar::item { background: transparent; padding: 3px 8px; }"
        "QMenuBar::item:selected { background: rgb(160, 190, 240); }"
        "QMenu { background: %1; border: 1px solid rgb(120, 150, 200); }"
        "QMenu::item { padding: 4px 28px 4px 24px; }"
        "QMenu::item:selected { background: rgb(60, 100, 190); color: white; }"
        "QMenu::item:disabled { color: rgb(128, 128, 128); }"
        "QMenu::separator { height: 1px; background: rgb(140, 165, 210); margin: 3px 6px; }")
                                  .arg(kMenuColour));

    auto add = [](QMenu* menu, const char* name, const QString& text, bool enabled = true) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        a->setEnabled(enabled);
        return a;
    };

    QMenu* principal = menuBar()->addMenu(QStringLiteral("&Principal"));
    principal->setObjectName("mnPrincipal");
    QAction* novo = add(principal, "mnNovo", QStringLiteral("Abrir Novo Estudo"));
    novo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    novo->setShortcutContext(Qt::ApplicationShortcut);
    connect(novo, &QAction::triggered, this, &MainWindow::newWindow);
    connect(add(principal, "mnAbrirNovaPEsquisa", QStringLiteral("Abrir Nova Pesquisa")), &QAction::triggered, this,
            &MainWindow::newSearch);
    connect(add(principal, "mnVerMapas", QStringLiteral("Ver Mapas")), &QAction::triggered, this,
            &MainWindow::openMapWindow);
    connect(add(principal, "mnPesos", QStringLiteral("Ver Pesos e Medidas")), &QAction::triggered, this,
            &MainWindow::showWeightsAndMeasures);
    principal->addSeparator();
    QAction* sair = add(principal, "mnSair", QStringLiteral("Sair"));
    // Sair goes through QWidget::close, so the window's close event runs rather than the program
    // quitting directly.
    connect(sair, &QAction::triggered, this, &QWidget::close);

    // Keys a desktop reader expects that no menu item takes.
    auto shortcut = [this](const char* name, const QKeySequence& keys, auto&& act) {
        // These actions sit on the window with no menu entry; WindowShortcut makes them fire only
        // while this window is active.
        auto* a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, act);
        addAction(a);
    };
    shortcut("atalhoPesquisar", QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        // The books panel's search box, with the panel shown if it was hidden.
        if (!mnuView_[3]->isChecked()) {
            mnuView_[3]->setChecked(true);
            mnuView_Click(3);
        }
        books_->TxtPesquisar()->setFocus(Qt::ShortcutFocusReason);
        // Selecting the old text lets a new search simply be typed over it.
        books_->TxtPesquisar()->selectAll();
    });
    shortcut("atalhoProximaAba", QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { mdi_->activateNextSubWindow(); });
    shortcut("atalhoAbaAnterior", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
             [this] { mdi_->activatePreviousSubWindow(); });

    QMenu* ferramentas = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    ferramentas->setObjectName("mnFerramentas");
    connect(add(ferramentas, "mnOuvir", QStringLiteral("Ouvir Capítulo")), &QAction::triggered, this,
            [this] { reader_->listen(); });
    connect(add(ferramentas, "mnMarcado", QStringLiteral("Marcador")), &QAction::triggered, this,
            [this] { marker_->markingOn(); });
    QAction* imprimir = add(ferramentas, "mnImprimir", QStringLiteral("Imprimir"));
    imprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(imprimir, &QAction::triggered, this, &MainWindow::printActive);
    connect(add(ferramentas, "mnExportar", QStringLiteral("Exportar")), &QAction::triggered, this,
            &MainWindow::exportActive);

    exibir_ = menuBar()->addMenu(QStringLiteral("&Exibir"));
    exibir_->setObjectName("mnExibir");
    // Slot 2 is left out: the dictionary panel in picTools_[2] is governed by item 4 through its
    // width. All but the dictionary start checked.
    const std::pair<int, const char*> items[] = {{0, "Barra de Ferramentas"}, {1, "Barra de Status"}, {3, "Livros"},
                                                 {4, "Dicionário Bíblico"}};
    for (auto [i, text] : items) {
        mnuView_[i] = add(exibir_, qPrintable(QStringLiteral("mnuView%1").arg(i)), QString::fromUtf8(text));
        mnuView_[i]->setCheckable(true);
        mnuView_[i]->setChecked(i != 4);
        connect(mnuView_[i], &QAction::triggered, this, [this, i = i] { mnuView_Click(i); });
    }
    // The separator takes slot 5 so that Tab Abaixo keeps slot 6, the index mnuView_Click and
    // DefinirComoPadrao test.
    mnuView_[5] = exibir_->addSeparator();
    mnuView_[5]->setObjectName("mnuView5");
    mnuView_[6] = add(exibir_, "mnuView6", QStringLiteral("Tab Abaixo"));
    mnuView_[6]->setCheckable(true);
    connect(mnuView_[6], &QAction::triggered, this, [this] { mnuView_Click(6); });
    exibir_->addSeparator();
    QAction* padrao = add(exibir_, "mnPadrao", QStringLiteral("Definir como Padrão"));
    padrao->setShortcut(QKeySequence(Qt::Key_F12));
    padrao->setShortcutContext(Qt::ApplicationShortcut);
    connect(padrao, &QAction::triggered, this, &MainWindow::DefinirComoPadrao);

    janelas_ = menuBar()->addMenu(QStringLiteral("&Janelas"));
    janelas_->setObjectName("mnJanelas");
    // The window list is rebuilt from the document area each time the menu opens, so it shows the
    // windows open at that moment.
    connect(janelas_, &QMenu::aboutToShow, this, &MainWindow::fillWindowsMenu);

    QMenu* opcoes = menuBar()->addMenu(QStringLiteral("&Opções"));
    opcoes->setObjectName("mnOpcoes");
    connect(add(opcoes, "mnConfig", QStringLiteral("Configurações")), &QAction::triggered, this,
            [this] { settings_->showConfig(); });
    connect(add(opcoes, "mnDica", QStringLiteral("Exibir Dica")), &QAction::triggered, this,
            [this] { settings_->showTip(); });

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    ajuda->setObjectName("mnAjudaMenu");
    connect(add(ajuda, "mnSuporte", QStringLiteral("Suporte On-Line")), &QAction::triggered, this,
            [this] { openWebPage(QStringLiteral("htm/suporte.htm")); });
    connect(add(ajuda, "mnAtualizacoes", QStringLiteral("Verificar Atualizações")), &QAction::triggered, this,
            [this] { openWebPage(QStringLiteral("index.htm")); });
    QAction* help = add(ajuda, "mnAjuda", QStringLiteral("Ajuda"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    connect(help, &QAction::triggered, this, [this] { openWebPage(QStringLiteral("orvalen/ajuda.htm")); });
    ajuda->addSeparator();
    connect(add(ajuda, "mnSobre", QStringLiteral("Sobre...")), &QAction::triggered, this, &MainWindow::showAbout);
}

// Lists document windows in creation order; the first nine get an &1 to &9 mnemonic, so the tenth
// and later show the bare caption.
void MainWindow::fillWindowsMenu() {
    // clear deletes the actions the menu created last time, along with their connections.
    janelas_->clear();
    const auto windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        ++n;
        const QString caption = w->windowTitle().trimmed().isEmpty() ? QStringLiteral("(sem título)") : w->windowTitle();
        QAction* a = janelas_->addAction(n < 10 ? QStringLiteral("&%1  %2").arg(n).arg(caption) : caption);
        a->setObjectName(QStringLiteral("mnJanela%1").arg(n));
        a->setCheckable(true);
        a->setChecked(w == activeWindow());
        // The QPointer makes picking a window that closed since the menu opened do nothing.
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (w) mdi_->setActiveSubWindow(w);
        });
    }
    if (windows.isEmpty()) janelas_->addAction(QStringLiteral("Nenhuma janela aberta"))->setEnabled(false);
}

// Slots 0, 1 and 3 show or hide their panel, 6 moves the tabs, and 4 opens or collapses the
// dictionary; every index ends with a relayout, so 4 is laid out twice.
void MainWindow::mnuView_Click(int index) {
    // The action has already toggled its check mark.
    if (index == 0 || index == 1 || index == 3) picTools_[index]->setVisible(mnuView_[index]->isChecked());
    if (index == 6) tabs_->setTabsBelow(mnuView_[6]->isChecked());
    if (index == 4) setDictionaryWidth(mnuView_[4]->isChecked() ? 3100 : 50);
    cTamanho();
}

void MainWindow::DefinirComoPadrao() {
    // Restores the default view: toolbar, status strip and books shown, tabs above, dictionary
    // collapsed. Check marks and widgets are set side by side, since setChecked alone runs no
    // handler.
    for (int i : {0, 1, 3}) {
        mnuView_[i]->setChecked(true);
        picTools_[i]->setVisible(true);
    }
    mnuView_[6]->setChecked(false);
    tabs_->setTabsBelow(false);
    mnuView_[4]->setChecked(false);
    setDictionaryWidth(50);
}

void MainWindow::openWebPage(const QString& path) {
    // The program's own pages ship beside it in site/ and open as local
    // files in the user's browser, with or without a network.
    const QString folder = QDir(state_.dataDir).absoluteFilePath(QStringLiteral("site"));
    // Example: path htm/suporte.htm under data folder D becomes D/site/htm/suporte.htm.
    const QString page = QDir(folder).filePath(path);
    auto warn = [this](const char* name, const QString& text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"), text, QMessageBox::Ok, this);
        box.setObjectName(QString::fromLatin1(name));
        box.exec();
    };
    // A missing page ends here with the warning; nothing is handed to the browser.
    if (!QFileInfo(page).isFile()) {
        warn("MsgPaginaAusente", QStringLiteral("A página de ajuda “%1” não foi encontrada.\n\nEla deveria estar na "
                                                "pasta:\n%2\n\nReinstale o Orvalen para recuperar as páginas de ajuda.")
                                     .arg(path, QDir::toNativeSeparators(folder)));
        return;
    }
    // Without a browser the user is shown where the page is, to open it by hand.
    extras::openPage(QUrl::fromLocalFile(page), this);
}

// ---- context menu ------------------------------------------------------------

void MainWindow::wirePopup() {
    // Each item is enabled only when its tool is available: chapter reading needs Speech, colours
    // need Settings.
    popup_.mCapitulo->setEnabled(available(Tool::Speech));
    popup_.mCor->setEnabled(available(Tool::Settings));
    connect(popup_.mCor, &QAction::triggered, this, [this] { settings_->showConfig(); });
    connect(popup_.DicShow, &QAction::triggered, this, [this] {
        // The item keeps no state of its own: when its label reads the hide text it closes the
        // dictionary, otherwise it opens it, so it depends on that label being kept in step with
        // the panel.
        showDictionary(popup_.DicShow->text() != QStringLiteral("Ocultar Dicionário Bíblico"));
    });
    connect(popup_.mParar, &QAction::triggered, this, &MainWindow::mParar_Click);
    connect(popup_.mCapitulo, &QAction::triggered, reader_, &Reader::mCapitulo_Click);
    connect(popup_.mVoice, &QAction::triggered, reader_, &Reader::mVoice_Click);
    connect(popup_.Mpesquisar, &QAction::triggered, this, &MainWindow::searchPointedWord);
    // Marking and clearing both act on state_.PointedLine as it stands when the item is chosen.
    connect(popup_.mMarcar, &QAction::triggered, this, [this] { marker_->markLine(state_.PointedLine); });
    connect(popup_.mLimpar, &QAction::triggered, this, [this] { marker_->unmarkLine(state_.PointedLine); });
}

// ---- about box -----------------------------------------------------------------

void MainWindow::showAbout() {
    // A frameless, fixed-size modal box: the picture fills it as a backdrop, and the label and
    // button, created after it, stack above it.
    QDialog box(this, Qt::Dialog | Qt::FramelessWindowHint);
    box.setObjectName("frmAbout");
    box.setWindowTitle(QStringLiteral("Sobre o Orvalen"));
    box.setFixedSize(px(7230), px(4485));
    auto* picture = new PictureWidget("PicAbout", ":/art/about.svg", &box);
    picture->setGeometry(box.rect());
    auto* text = new QLabel(&box);
    text->setObjectName("LblSobre");
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setFont(arial(8.25));
    text->setText(QStringLiteral(
        "<p style='margin:0'><b>Versão %1</b></p>"
        "<p style='margin-top:6px'>Leitor da Bíblia em português.</p>"
        "<p style='margin-top:6px'>Todas as Escrituras em português citadas são da Bíblia Livre (BLIVRE), "
        "versão 2025.1.0. Copyright © Diego Santos, Mario Sérgio, e Marco Teles, "
        "http://sites.google.com/site/biblialivre/ - fevereiro de 2018. Licença Creative Commons Atribuição 3.0 "
        "Brasil (http://creativecommons.org/licenses/by/3.0/br/). Reprodução permitida desde que devidamente "
        "mencionados fonte e autores.</p>")
                      .arg(QStringLiteral(ORVALEN_VERSION)));
    text->setGeometry(200, 88, 272, 170);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName("cmdOK");
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    ok->setFont(tahoma);
    ok->setGeometry(pxRect(5850, 4020, 1260, 345));
    // As the default button, OK also takes Enter; with no frame there is no title-bar close.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    // exec blocks until the box is accepted or rejected; the box lives on the stack, so it and its
    // children go when the method returns.
    box.exec();
}
