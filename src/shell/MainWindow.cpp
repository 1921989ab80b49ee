#include "shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTimer>

#include "core/TextFile.h"
#include "core/TextSpan.h"
#include "dictionary/DictionaryPanel.h"
#include "extras/FrmComponente.h"
#include "settings/FrmConfig.h"
#include "extras/FrmMapas.h"
#include "extras/Pages.h"
#include "output/Export.h"
#include "output/Print.h"
#include "platform/ImageButton.h"
#include "platform/NoSpeechEngine.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "platform/Text.h"
#include "scripture/BookCatalogue.h"
#include "scripture/BooksPanel.h"
#include "scripture/ChapterFormatting.h"
#include "shell/FrmTexto.h"
#include "shell/StatusLine.h"
#include "shell/Toolbar.h"
#include "speech/VoiceSelector.h"

namespace {

QString toQ(const std::string& cp) { return fromCp1252(cp); }

QString separator() { return fromCp1252(scripture::separatorRow()); }

}  // namespace

MainWindow::MainWindow(SpeechEngine* engine, QWidget* parent) : QMainWindow(parent) {
    setObjectName("mfrmMain");
    if (!engine) {
        noVoice_ = std::make_unique<NoSpeechEngine>();
        engine = noVoice_.get();
    }
    ReadingSource& source = *this;
    reader_ = new Reader(engine, &source, this, this);
    voices_ = new VoiceSelector(engine, this);
    buildPanels();
    buildMenus();
    popup_ = buildPopup(this);
    marks::MarksHost& host = *this;
    marker_ = std::make_unique<marks::MarkerTool>(state_.listPen, state_.MarkingMode, state_.formatting.MarkerColour,
                                                  host, this);
    toolbar_->setMarkerPicture(marker_->markerPointer().pixmap());
    settings::ConfigHost& configHost = *this;
    settings_ = std::make_unique<settings::SettingsDialogs>(state_.currentSettings, state_.formatting, configHost, this);
    // The voice part of the settings dialog's load: the engine's voices, whether
    // reading aloud is possible, and the preset chosen on the dialog.
    connect(settings_.get(), &settings::SettingsDialogs::configCreated, this, [this](settings::FrmConfig* dialog) {
        voices_->setGreetOnPresetChange(false);
        voices_->setModeBox(dialog->CmbVoice);
        const bool available = voices_->LoadVoices();
        reader_->setVoiceAvailable(available);
        dialog->setVoiceAvailable(available);
        connect(dialog, &settings::FrmConfig::presetChosen, voices_, &VoiceSelector::sVoz);
        connect(dialog, &settings::FrmConfig::installRequested, this,
                [this, dialog] { extras::instalarComponente(state_.UpdateAddress, state_.dataDir, dialog); });
        // Greetings only while the dialog is there, once it has loaded.
        connect(dialog, &QObject::destroyed, voices_, [v = voices_] { v->setGreetOnPresetChange(false); });
    });
    connect(settings_.get(), &settings::SettingsDialogs::configLoaded, this,
            [this](settings::FrmConfig*) { voices_->setGreetOnPresetChange(true); });
    wireToolbar();
    wirePopup();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The documents go with the window; nothing is left to keep in step.
    if (mdi_)
        for (QMdiSubWindow* w : mdi_->subWindowList()) w->disconnect(this);
    // Nor are the panels: the word list losing the focus as it goes must
    // not reach a window that is no more.
    if (dictionary_) dictionary_->disconnect(this);
    if (books_) books_->disconnect(this);
}

bool MainWindow::load(const QString& dataDir, QString* error) {
    state_.dataDir = dataDir;
    marker_->setDataDir(dataDir);
    setWindowTitle(QStringLiteral("Orvalen"));

    // The settings dialog, hidden, reads Settings.ini; the active colours start from it.
    settings_->setDataDir(dataDir);
    settings_->startUp();
    state_.formatting.BarLabelColour = 0xD54600;  // red 0, green 70, blue 213

    const QString path = QDir(dataDir).filePath(QStringLiteral("biblia.Txt"));
    std::string why;
    auto text = scripture::Scripture::load(QFile::encodeName(path).toStdString(), &why);
    if (!text) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    state_.ScriptureText = std::move(*text);
    damagedScripture_.clear();
    if (const auto missing = state_.ScriptureText.firstMissingPart()) {
        const QString book = toQ(missing->book);
        const QString part = missing->kind == scripture::MissingPart::BookEnd
                                 ? QStringLiteral("o fim do livro de %1").arg(book)
                             : missing->kind == scripture::MissingPart::End
                                 ? QStringLiteral("o fim de %1 %2").arg(book).arg(missing->chapter)
                             : missing->chapter == 0 ? QStringLiteral("a página Comentários de %1").arg(book)
                                                     : QStringLiteral("%1 %2").arg(book).arg(missing->chapter);
        damagedScripture_ = QStringLiteral("O arquivo “biblia.Txt” está danificado: falta %1 (e talvez outras partes "
                                           "depois).\n\nO Orvalen continua aberto; as páginas que faltam mostram um "
                                           "aviso no lugar do texto. Reinstale o Orvalen para recuperar o arquivo.")
                                .arg(part);
    }
    state_.corpus = search::Corpus(state_.ScriptureText.text());
    // The dictionary's entries; without them each word shows its heading alone.
    if (auto dic = textfile::readAll(QFile::encodeName(QDir(dataDir).filePath(QStringLiteral("dic.dat"))).toStdString()))
        state_.DictionaryText = std::move(*dic);

    books_->FillBookList();
    marker_->ReadMarkFile();
    tabs_->attach(mdi_);
    connect(tabs_, &TabStrip::WindowChanged, this, &MainWindow::onWindowChanged);
    connect(tabs_, &TabStrip::TabClick, this, &MainWindow::onTabClick);
    connect(tabs_, &TabStrip::CloseWindow, this, &MainWindow::onCloseWindow);
    newWindow();
    trmTecAtalho_->start();
    dictionary_->LoadList(QDir(dataDir).filePath(QStringLiteral("minidic.dat")), dictionary_->LstDic());
    return true;
}

void MainWindow::showStartupNotices() {
    if (!damagedScripture_.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"), damagedScripture_, QMessageBox::Ok, this);
        box.setObjectName("MsgBibliaDanificada");
        damagedScripture_.clear();
        box.exec();
    }
    marker_->showStartupNotice();
}

// ---- books and chapters ----------------------------------------------------

QString MainWindow::currentBook() const {
    return books_->currentBook();
}

QString MainWindow::currentChapter() const {
    return cap_->currentIndex() >= 0 ? cap_->currentText() : QString();
}

void MainWindow::FillChapterList(bool useGivenChapter, int chapter) {
    const QString book = currentBook();
    {
        QSignalBlocker block(cap_);
        QStringList entries;
        for (const std::string& e : scripture::chapterEntries(toCp1252(book))) entries.append(toQ(e));
        // The list of the book shown already (a tab brought forward, a
        // chapter loaded again) is left as it is.
        bool same = cap_->count() == entries.size();
        for (int i = 0; same && i < cap_->count(); ++i) same = cap_->itemText(i) == entries[i];
        if (!same) {
            cap_->clear();
            cap_->addItems(entries);
        }
        cap_->setCurrentIndex(-1);
    }
    if (cap_->count() == 0) return;
    if (useGivenChapter) {
        const int index = cap_->findText(QString::number(chapter), Qt::MatchExactly);
        if (index >= 0) cap_->setCurrentIndex(index);
        return;
    }
    cap_->setCurrentIndex(0);
    setActiveCaption(toQ(scripture::chapterCaption(toCp1252(book), "0")));
}

void MainWindow::MenuClick() {
    if (currentBook() == separator() || currentBook().isEmpty()) return;
    FillChapterList(false, 1);
    CaretToStart();
}

void MainWindow::setActiveCaption(const QString& caption) {
    if (FrmTexto* w = activeChapterWindow()) w->setWindowTitle(caption);
}

void MainWindow::mParar_Click() {
    reader_->mParar_Click();
}

QString MainWindow::chapterText() const {
    const RichTextView* view = activeChapterView();
    return view ? view->text() : QString();
}

bool MainWindow::LoadChapter(const QString& book) {
    if (state_.SkipChapterLoads > 0) {
        --state_.SkipChapterLoads;
        UpdateStatusLine();
        return true;
    }
    mParar_Click();
    RichTextView* view = activeChapterView();
    if (!view || cap_->currentIndex() < 0) return false;
    const auto n = scripture::chapterNumber(toCp1252(cap_->currentText()));
    if (!n) return false;
    auto page = state_.ScriptureText.chapterText(toCp1252(book), *n);
    // A page of the catalogue that the damaged file lacks says so; no page
    // at all (the separator row chosen as a book): the view and the status
    // line stay as they were.
    if (!page && *n <= scripture::chapterCount(toCp1252(book)))
        page = scripture::Scripture::missingPageText(toCp1252(book), *n);
    if (!page) return false;

    // The view is hidden while the page is put in and styled, and laid out
    // once when all is done. A page shown again as it was made (a tab
    // brought forward) is not made again.
    view->suspendDrawing();
    view->beginBatch();
    const bool same = view->madeBefore(chapterRecipe(*n, *page));
    if (!same) view->setText(fromCp1252(*page));
    ++chapterLoads_;
    UpdateStatusLine();
    if (same) {
        RefreshForm();
    } else {
        PaintMarks();
        mInterface();
    }
    view->endBatch();
    CaretToStart();
    if (state_.MarkingMode == QStringLiteral("marca")) view->setMousePointer(RichTextView::CustomPointer);
    view->resumeDrawing();
    UpdateStatusLine();
    return true;
}

QString MainWindow::chapterRecipe(int chapter, const std::string& page) const {
    // Everything a loaded page is made of: the page, the book whose name is
    // styled in its heading, the colours and size, and the marks painted on it.
    const scripture::ActiveFormatting& f = state_.formatting;
    const auto n = [](auto v) { return QString::number(v); };
    return currentBook() + u'|' + n(chapter) + u'|' + n(page.size()) + u':' +
           n(qulonglong(std::hash<std::string>{}(page))) + u'|' + n(f.VerseNumberColour) + u',' + n(f.KeyWordColour) +
           u',' + n(f.LinkColour) + u',' + n(f.MarkerColour) + u',' + n(f.FormatFontSize) + u'|' +
           n(qulonglong(state_.listPen.revision()));
}

void MainWindow::UpdateStatusLine() {
    const std::string line = shell::statusLine(activeKind(), toCp1252(currentBook()), toCp1252(currentChapter()),
                                               cap_->count());
    lblLivroCap_->setText(toQ(line));
}

void MainWindow::CaretToStart() {
    if (RichTextView* view = activeChapterView()) view->setSelStart(0);
}

void MainWindow::OpenBookInNewWindow(const QString& /*chapter*/, const QString& book) {
    newWindow();
    const auto found = menuLivros_->findItems(book, Qt::MatchExactly);
    if (!found.isEmpty()) menuLivros_->setCurrentItem(found.first());
}

// ---- navigation ------------------------------------------------------------

void MainWindow::setChapterButtons() {
    const int index = cap_->currentIndex();
    const bool canAdvance = index >= 0 && index != cap_->count() - 1;
    const bool canGoBack = index > 0;
    toolbar_->CmdAvancar->setEnabled(canAdvance);
    toolbar_->SDir->setVisible(!canAdvance);
    toolbar_->CmdVoltar->setEnabled(canGoBack);
    toolbar_->SEsq->setVisible(!canGoBack);
}

void MainWindow::onChapterSelected() {
    if (cap_->currentIndex() < 0) return;
    const QString book = currentBook();
    // A load that is refused leaves the caption as it was.
    if (!LoadChapter(book)) return;
    const QString caption = toQ(scripture::chapterCaption(toCp1252(book), toCp1252(cap_->currentText())));
    setActiveCaption(caption);
    setChapterButtons();
    setActiveCaption(caption);
    RefreshForm();
}

void MainWindow::nextChapter() {
    toolbar_->CmdVoltar->setEnabled(true);
    toolbar_->SEsq->hide();
    if (cap_->currentIndex() + 1 < cap_->count()) cap_->setCurrentIndex(cap_->currentIndex() + 1);
    if (cap_->currentIndex() == cap_->count() - 1) {
        toolbar_->CmdAvancar->setEnabled(false);
        toolbar_->SDir->show();
    }
    RefreshForm();
}

void MainWindow::previousChapter() {
    toolbar_->CmdAvancar->setEnabled(true);
    toolbar_->SDir->hide();
    if (cap_->currentIndex() > 0) cap_->setCurrentIndex(cap_->currentIndex() - 1);
    if (cap_->currentIndex() <= 0) {
        toolbar_->CmdVoltar->setEnabled(false);
        toolbar_->SEsq->show();
    }
    const QString chapter = cap_->currentIndex() >= 0 ? cap_->currentText() : QStringLiteral("0");
    // The separator row names no book: the caption stays as it was.
    if (currentBook() != separator())
        setActiveCaption(toQ(scripture::chapterCaption(toCp1252(currentBook()), toCp1252(chapter))));
    RefreshForm();
}

bool MainWindow::keyFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const int key = e->key();
    // Only while this window is in front, with no menu or dialog open over it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget* from = QApplication::focusWidget() && QApplication::focusWidget()->window() == this
                            ? QApplication::focusWidget()
                            : widget;
        return focusNextInChain(from, key == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return false;
    if (!e->modifiers().testFlag(Qt::NoModifier) && e->modifiers() != Qt::KeypadModifier) return false;
    // The menu bar keeps its own arrow keys when it is reached by the keyboard.
    if (qobject_cast<QMenuBar*>(widget)) return false;
    if (!trmTecAtalho_->isActive()) return false;
    // The keys move through the Bible only while a chapter window is active;
    // otherwise they go to the control that has the focus.
    const auto kind = activeKind();
    if (!kind || *kind != shell::WindowKind::Chapter) return false;
    // A key counts once per press; holding it down does nothing more.
    if (!e->isAutoRepeat()) pendingKeys_.insert(key);
    // Text boxes keep their caret keys; elsewhere the keys only move through the Bible.
    return !qobject_cast<QLineEdit*>(widget);
}

QList<QWidget*> MainWindow::focusChain() const {
    QList<QWidget*> chain;
    auto reachable = [](QWidget* w) {
        return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    // First the active document window's own controls, in their order.
    if (QMdiSubWindow* doc = activeWindow()) {
        QWidget* first = doc->widget();
        for (QWidget* w = first ? first->nextInFocusChain() : nullptr; w && w != first; w = w->nextInFocusChain())
            if (first->isAncestorOf(w) && reachable(w) && !chain.contains(w)) chain << w;
    }
    // Then the panels: the search box, the book box and list, the chapter
    // list, and the dictionary when it is open.
    for (QWidget* w : std::initializer_list<QWidget*>{books_->TxtPesquisar(), books_->Text1(), menuLivros_, cap_,
                                                      dictionary_->txtPesqDic(), dictionary_->LstDic()})
        if (reachable(w)) chain << w;
    return chain;
}

bool MainWindow::focusNextInChain(QWidget* from, bool forward) {
    const QList<QWidget*> chain = focusChain();
    if (chain.isEmpty()) return false;
    qsizetype at = -1;
    for (qsizetype i = 0; i < chain.size() && at < 0; ++i)
        if (chain[i] == from || chain[i]->isAncestorOf(from)) at = i;
    const qsizetype n = chain.size();
    const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    chain[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void MainWindow::keyPoll() {
    if (pendingKeys_.isEmpty()) return;
    const QSet<int> keys = std::exchange(pendingKeys_, {});
    const auto kind = activeKind();
    if (!kind || *kind != shell::WindowKind::Chapter) return;
    if (keys.contains(Qt::Key_Left)) {
        if (cap_->currentIndex() <= 0) return;
        cap_->setCurrentIndex(cap_->currentIndex() - 1);
    }
    if (keys.contains(Qt::Key_Up)) {
        int row = menuLivros_->currentRow();
        if (row <= 0) return;
        --row;
        if (menuLivros_->item(row)->text() == separator()) --row;
        menuLivros_->setCurrentRow(row);
        FillChapterList(false, 1);
    }
    if (keys.contains(Qt::Key_Right)) {
        if (cap_->currentIndex() < 0 || cap_->currentIndex() == cap_->count() - 1) return;
        cap_->setCurrentIndex(cap_->currentIndex() + 1);
    }
    if (keys.contains(Qt::Key_Down)) {
        int row = menuLivros_->currentRow();
        if (row < 0 || row >= menuLivros_->count() - 1) return;
        ++row;
        if (menuLivros_->item(row)->text() == separator()) ++row;
        menuLivros_->setCurrentRow(row);
        FillChapterList(false, 1);
    }
}

void MainWindow::onBookPressed() {
    const auto kind = activeKind();
    if (!kind) {
        newWindow();
        return;
    }
    if (*kind != shell::WindowKind::Chapter) newWindow();
    MenuClick();
}

void MainWindow::onBookSelected() {
    mParar_Click();
}

void MainWindow::onBookTyped(bool changed) {
    if (changed) MenuClick();
    else mParar_Click();
}

// ---- document windows and tabs ---------------------------------------------

void MainWindow::addDocument(QMdiSubWindow* w) {
    connect(w, &QObject::destroyed, this, &MainWindow::onDocumentDestroyed);
    tabs_->addWindow(w);
    active_ = w;
    mdi_->setActiveSubWindow(w);
}

void MainWindow::newWindow() {
    auto* w = new FrmTexto();
    connect(w->TxtLivro(), &RichTextView::mousePressed, this, &MainWindow::onTextMousePressed);
    connect(w->TxtLivro(), &RichTextView::mouseMoved, this, [this] { onTextMouseMoved(); });
    connect(w->TxtLivro(), &RichTextView::clicked, this, [this] { marker_->onTextClicked(state_.PointedLine); });
    w->TxtLivro()->setMouseIcon(marker_->markerPointer());
    addDocument(w);
    // The page is loaded twice below; it is laid out and drawn once.
    w->TxtLivro()->suspendDrawing();
    w->TxtLivro()->beginBatch();
    if (!menuLivros_->currentItem() && menuLivros_->count() > 0) menuLivros_->setCurrentRow(0);
    FillChapterList(false, 1);
    CaretToStart();
    SetCorAtual();
    w->TxtLivro()->endBatch();
    w->TxtLivro()->resumeDrawing();
}

void MainWindow::RefreshForm() {
    tabs_->refresh();
}

QMdiSubWindow* MainWindow::FindFormByHandle(QMdiSubWindow* handle) const {
    return mdi_->subWindowList().contains(handle) ? handle : nullptr;
}

QMdiSubWindow* MainWindow::activeWindow() const {
    return active_.data();
}

std::optional<shell::WindowKind> MainWindow::activeKind() const {
    QMdiSubWindow* w = activeWindow();
    if (!w) return std::nullopt;
    return shell::windowKind(w->windowTitle().toStdString());
}

FrmTexto* MainWindow::activeChapterWindow() const {
    if (activeKind() != shell::WindowKind::Chapter) return nullptr;
    return qobject_cast<FrmTexto*>(activeWindow());
}

RichTextView* MainWindow::activeChapterView() const {
    FrmTexto* w = activeChapterWindow();
    return w ? w->TxtLivro() : nullptr;
}

RichTextView* MainWindow::activeTextView() const {
    const auto kind = activeKind();
    if (!kind) return nullptr;
    switch (*kind) {
    case shell::WindowKind::Chapter:
        return activeChapterView();
    case shell::WindowKind::Search:
        return activeWindow()->findChild<RichTextView*>("Pesq");
    case shell::WindowKind::Map:
        return activeWindow()->findChild<RichTextView*>("Mapas");
    }
    return nullptr;
}

void MainWindow::printActive() {
    RichTextView* view = activeTextView();
    output::printText(view, view ? activeWindow()->windowTitle() : QString(), this);
}

void MainWindow::exportActive() {
    RichTextView* view = activeTextView();
    output::exportText(view, view ? activeWindow()->windowTitle() : QString(), this);
}

void MainWindow::onWindowChanged(QMdiSubWindow* w) {
    active_ = w;
    // A running search is cancelled at its next step, and reading aloud holds.
    state_.SearchRunning.cancel();
    reader_->pause();
    // The clipboard is left alone: it holds what the user copied.
    const auto kind = activeKind();
    QAction* ouvir = findChild<QAction*>("mnOuvir");
    QAction* marcador = findChild<QAction*>("mnMarcado");
    if (kind && *kind != shell::WindowKind::Chapter) {
        cap_->setEnabled(false);
        ouvir->setEnabled(false);
        marcador->setEnabled(false);
        for (ImageButton* o : {toolbar_->dOuvir, toolbar_->dMarca, toolbar_->SDir, toolbar_->SEsq}) o->show();
        toolbar_->OuvirM->hide();
        toolbar_->MarcadorM->hide();
        UpdateStatusLine();
        // A map window shows its first map whenever it comes forward.
        if (auto* maps = qobject_cast<FrmMapas*>(w)) maps->Form_Activate();
        return;
    }
    marker_->markingOff();
    cap_->setEnabled(true);
    ouvir->setEnabled(true);
    marcador->setEnabled(true);
    toolbar_->dOuvir->hide();
    toolbar_->dMarca->hide();
    // However the window was brought forward (its tab, the "Janelas" menu,
    // Ctrl+Tab), the lists and the status line now describe it. A window
    // still being opened has no caption yet and fills the lists itself.
    if (w && !w->windowTitle().trimmed().isEmpty()) {
        state_.SkipChapterLoads = 1;
        selectCaptionInLists(w->windowTitle());
        state_.SkipChapterLoads = 0;
        setChapterButtons();
        UpdateStatusLine();
    }
}

void MainWindow::selectCaptionInLists(const QString& caption) {
    const int split = int(caption.indexOf(QStringLiteral("  ")));
    const QString book = split >= 0 ? caption.left(split) : caption;
    const QString chapterPart = split >= 0 ? caption.mid(split + 2) : QString();
    const auto found = menuLivros_->findItems(book, Qt::MatchExactly);
    if (!found.isEmpty()) menuLivros_->setCurrentItem(found.first());
    const int number = scripture::chapterNumber(toCp1252(chapterPart)).value_or(0);
    FillChapterList(true, number);
}

void MainWindow::onTabClick(int button, QMdiSubWindow* w, QPoint globalPos) {
    const auto kind = activeKind();
    if (!kind || *kind != shell::WindowKind::Chapter) return;
    // The chapter is loaded twice below; it is laid out and drawn once.
    RichTextView* view = activeChapterView();
    view->suspendDrawing();
    view->beginBatch();
    state_.SkipChapterLoads = 1;
    const QString caption = activeWindow()->windowTitle();
    const int split = int(caption.indexOf(QStringLiteral("  ")));
    const QString book = split >= 0 ? caption.left(split) : caption;
    const QString chapterPart = split >= 0 ? caption.mid(split + 2) : QString();
    const auto found = menuLivros_->findItems(book, Qt::MatchExactly);
    if (!found.isEmpty()) menuLivros_->setCurrentItem(found.first());
    const QString label = chapterPart == toQ(scripture::chapterLabel("0")) ? QStringLiteral("0") : chapterPart;
    const int index = cap_->findText(label, Qt::MatchExactly);
    if (index >= 0 && index != cap_->currentIndex()) cap_->setCurrentIndex(index);
    FillChapterList(true, scripture::chapterNumber(toCp1252(chapterPart)).value_or(0));
    SetCorAtual();
    view->endBatch();
    view->resumeDrawing();
    if (button == 2) exibir_->popup(globalPos);
    Q_UNUSED(w);
}

void MainWindow::onCloseWindow(QMdiSubWindow* handle) {
    if (QMdiSubWindow* w = FindFormByHandle(handle)) {
        w->disconnect(this);
        if (w == active_) active_ = nullptr;
        if (auto* browser = qobject_cast<FrmBrowser*>(w)) browser->requestClose();
        else delete w;  // closes it and takes its tab away
    }
    RefreshForm();
    const auto windows = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (windows.isEmpty()) {
        active_ = nullptr;
        for (ImageButton* o : {toolbar_->SDir, toolbar_->SEsq, toolbar_->dMarca, toolbar_->dOuvir}) o->show();
        cap_->setEnabled(false);
        UpdateStatusLine();
        return;
    }
    if (!active_) {
        active_ = windows.last();
        mdi_->setActiveSubWindow(active_);
    }
    const auto kind = activeKind();
    if (kind && *kind != shell::WindowKind::Chapter) return;
    state_.SkipChapterLoads = 1;
    selectCaptionInLists(activeWindow()->windowTitle());
    state_.SkipChapterLoads = 0;
    UpdateStatusLine();
}

void MainWindow::onDocumentDestroyed(QObject* w) {
    if (active_ && active_ != w) return;
    const auto windows = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    active_ = nullptr;
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it != w) {
            active_ = *it;
            break;
        }
    }
    UpdateStatusLine();
}

// ---- search windows ----------------------------------------------------------

FrmBrowser* MainWindow::openSearchWindow(const QString& text) {
    search::SearchHost& host = *this;
    auto* w = new FrmBrowser(search::SearchContext{state_.corpus, state_.SearchRunning, state_.formatting, host}, text);
    // Named a search window before it becomes active, so that the lists,
    // the arrows and the status line take it for one at once.
    w->setWindowTitle(QStringLiteral("Pesquisar"));
    addDocument(w);
    return w;
}

void MainWindow::newSearch() {
    state_.PointedWord.clear();
    openSearchWindow(QString());
    RefreshForm();
}

void MainWindow::searchPointedWord() {
    toolbar_->OuvirM->hide();
    FrmBrowser* w = openSearchWindow(state_.PointedWord);
    w->setWindowTitle(QStringLiteral("Pesq: ") + state_.PointedWord);
    RefreshForm();
    w->CmdPesquisar_Click();
}

void MainWindow::searchFromBooksPanel(const QString& text) {
    toolbar_->OuvirM->hide();
    FrmBrowser* w = openSearchWindow(text);
    w->setWindowTitle(QStringLiteral("Pesq: ") + text);
    RefreshForm();
    w->CmdPesquisar_Click();
}

void MainWindow::openSearchResult(const QString& book, std::optional<int> chapter, const QString& searched) {
    state_.SkipChapterLoads = 1;
    OpenBookInNewWindow(chapter ? QString::number(*chapter) : QString(), book);
    if (chapter) FillChapterList(true, *chapter);
    SetCorAtual();
    HighlightSearchWordInChapter(searched);
}

// ---- maps, weights and measures, the component update ------------------------

FrmMapas* MainWindow::openMapWindow() {
    auto* w = new FrmMapas(state_.dataDir, state_.formatting.BarLabelColour);
    // Named a map window before it becomes active, so that the lists, the
    // tools and the status line take it for one at once.
    w->setWindowTitle(QStringLiteral("Mapas"));
    addDocument(w);
    RefreshForm();
    return w;
}

void MainWindow::showWeightsAndMeasures() {
    extras::openWeightsAndMeasures(state_.dataDir, this);
}

void MainWindow::showComponentPrompt() {
    FrmComponente prompt(state_.UpdateAddress, state_.dataDir, this);
    connect(&prompt, &FrmComponente::loaded, toolbar_, &Toolbar::MouseFormB);
    prompt.exec();
}

// ---- the chapter window's mouse ----------------------------------------------

void MainWindow::onTextMousePressed(Qt::MouseButton button, int x, int y) {
    RichTextView* view = activeChapterView();
    if (!view || sender() != view) return;
    const QString text = view->text();
    const int k = view->charFromPos(x, y);
    state_.PointedLine = QString::fromStdU16String(textspan::textSpanAt(u16(text), k, std::nullopt, std::nullopt));
    state_.PointedWord = QString::fromStdU16String(textspan::textSpanAt(u16(text), k, u' ', u' '));
    popup_.DicShow->setText(dictionaryOpen() ? QStringLiteral("Ocultar Dicionário Bíblico")
                                             : QStringLiteral("Exibir Dicionário Bíblico"));
    const bool marked = marker_->IsMarked(state_.PointedLine);
    const bool marks = available(Tool::Marks);
    popup_.mLimpar->setEnabled(marks && marked);
    popup_.mMarcar->setEnabled(marks && !marked && marks::MarkerTool::markable(state_.PointedLine));
    if (button != Qt::RightButton || view->mousePointer() == RichTextView::CustomPointer) return;
    popup_.mVoice->setEnabled(available(Tool::Speech) && state_.PointedLine.size() >= 30);
    const auto offer = textspan::offerPointedWord(u16(state_.PointedWord));
    state_.PointedWord = QString::fromStdU16String(offer.word);
    popup_.Mpesquisar->setEnabled(available(Tool::Search) && offer.searchEnabled);
    popup_.Mpesquisar->setText(QStringLiteral("Pesquisar '%1'").arg(state_.PointedWord));
    popup_.mMenu->popup(view->viewport()->mapToGlobal(QPoint(x, y)));
}

void MainWindow::onTextMouseMoved() {
    RichTextView* view = activeChapterView();
    if (view && view->mousePointer() == RichTextView::CustomPointer && sender() == view) toolbar_->PicF->setFocus();
}

bool MainWindow::available(Tool tool) const {
    switch (tool) {
    case Tool::Search:
    case Tool::Marks:
    case Tool::Settings:
    case Tool::Speech:  // without the voice, reading aloud asks for it to be installed
        return true;
    }
    return false;
}

// ---- shutdown --------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* e) {
    state_.SearchRunning.cancel();  // a search still running ends at its next step
    marker_->WriteMarkFile();
    // The system clipboard is left alone: it holds what the user copied.
    hide();
    popup_.mMenu->close();
    settings_->closeAll();
    e->accept();
}

// ---- verse marks ---------------------------------------------------------------

void MainWindow::PaintMarks() {
    marker_->PaintMarks();
}

void MainWindow::clearAllMarks() {
    marker_->clearAllMarks();
}

void MainWindow::reloadActiveChapter() {
    const auto kind = activeKind();
    if (kind && *kind == shell::WindowKind::Chapter) LoadChapter(currentBook());
}

void MainWindow::onMarkingChanged(bool on) {
    toolbar_->MarcadorM->setVisible(on);
    if (!on) unsetCursor();
}

// ---- formatting and colours ------------------------------------------------------

void MainWindow::mInterface() {
    RefreshForm();
    FormatChapter();
}

void MainWindow::FormatChapter() {
    scripture::FormatChapter(activeChapterView(), currentBook(), state_.formatting);
}

void MainWindow::HighlightSearchWordInChapter(const QString& word) {
    scripture::HighlightSearchWordInChapter(activeChapterView(), word, state_.formatting);
}

void MainWindow::SetCorAtual() {
    settings_->SetCorAtual();
}

// ---- the widgets the tests and benchmarks reach ----------------------------------

QLineEdit* MainWindow::Text1() const { return books_->Text1(); }
QListWidget* MainWindow::LstDic() const { return dictionary_->LstDic(); }
QLineEdit* MainWindow::txtPesqDic() const { return dictionary_->txtPesqDic(); }
RichTextView* MainWindow::TxtDicShow() const { return dictionary_->TxtDicShow(); }
