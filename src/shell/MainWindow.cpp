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

#include "core/Cp1252.h"
#include "core/TextFile.h"
#include "dictionary/Dictionary.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "platform/Text.h"
#include "scripture/BookCatalogue.h"
#include "search/FrmBrowser.h"
#include "shell/FrmTexto.h"
#include "shell/ImageButton.h"
#include "shell/StatusLine.h"
#include "shell/TextSpan.h"

namespace {

QString toQ(const std::string& cp) { return fromCp1252(cp); }

std::u16string_view u16(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
}

QString separator() { return fromCp1252(scripture::separatorRow()); }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("mfrmMain");
    buildPanels();
    buildMenus();
    buildPopup();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    delete curA_;
    // The documents go with the window; nothing is left to keep in step.
    if (mdi_)
        for (QMdiSubWindow* w : mdi_->subWindowList()) w->disconnect(this);
}

bool MainWindow::load(const QString& dataDir, QString* error) {
    dataDir_ = dataDir;
    setWindowTitle(QStringLiteral("Orvalen"));

    // The active formatting values start from the settings.
    VerseNumberColour = currentSettings.verseNumberColour;
    LinkColour = currentSettings.linkColour;
    MarkerColour = currentSettings.markerColour;
    KeyWordColour = currentSettings.keyWordColour;
    BarLabelColour = 0xD54600;  // red 0, green 70, blue 213

    const QString path = QDir(dataDir).filePath(QStringLiteral("biblia.Txt"));
    std::string why;
    auto text = scripture::Scripture::load(QFile::encodeName(path).toStdString(), &why);
    if (!text) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    scripture_ = std::move(*text);
    corpus_ = search::Corpus(scripture_.text());
    // The dictionary's entries; without them each word shows its heading alone.
    if (auto dic = textfile::readAll(QFile::encodeName(QDir(dataDir).filePath(QStringLiteral("dic.dat"))).toStdString()))
        DictionaryText = std::move(*dic);

    FillBookList();
    ReadMarkFile();
    tabs_->attach(mdi_);
    connect(tabs_, &TabStrip::WindowChanged, this, &MainWindow::onWindowChanged);
    connect(tabs_, &TabStrip::TabClick, this, &MainWindow::onTabClick);
    connect(tabs_, &TabStrip::CloseWindow, this, &MainWindow::onCloseWindow);
    newWindow();
    trmTecAtalho_->start();
    LoadList(QDir(dataDir).filePath(QStringLiteral("minidic.dat")), lstDic_);
    return true;
}

// ---- verse marks -------------------------------------------------------------

QString MainWindow::marksFile() const {
    const QString beside = QDir(dataDir_).filePath(QStringLiteral("cMar.ini"));
    const QFileInfo folder(dataDir_), file(beside);
    if (folder.isWritable() && (!file.exists() || file.isWritable())) return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return QDir(config).filePath(QStringLiteral("cMar.ini"));
}

void MainWindow::ReadMarkFile() {
    QString path = marksFile();
    const QString beside = QDir(dataDir_).filePath(QStringLiteral("cMar.ini"));
    // Marks kept beside a read-only program are read until the first save.
    if (!QFileInfo::exists(path) && path != beside) path = beside;
    const auto bytes = textfile::readAll(QFile::encodeName(path).toStdString());
    if (!bytes) return;  // no file: no marks yet
    listPen.assign(marks::parseMarkFile(*bytes).entries);
}

bool MainWindow::WriteMarkFile() {
    const QString path = marksFile();
    std::string error;
    if (marks::writeFileSafely(QFile::encodeName(path).toStdString(), marks::formatMarkFile(listPen.entries()), &error))
        return true;
    if (!marksWriteReported_) {
        marksWriteReported_ = true;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não foi possível salvar as marcas em “%1”: %2.\n\nAs marcas continuam "
                                       "valendo enquanto o Orvalen estiver aberto.")
                            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(error.c_str())),
                        QMessageBox::Ok, this);
        box.setObjectName("MsgMarcasNaoSalvas");
        box.exec();
    }
    return false;
}

bool MainWindow::IsMarked(const QString& line) const {
    return listPen.isMarked(toCp1252(line));
}

void MainWindow::PaintEntry(const QString& text, uint32_t colour) {
    RichTextView* view = activeChapterView();
    if (!view || size_t(text.size()) < marks::kShortestPainted) return;
    const int at = view->indexOf(text, 0);
    if (at < 0) return;
    view->setSelStart(at);
    view->setSelLength(int(text.size()));
    view->setSelBackColor(colour);
    view->setSelStart(at);
}

void MainWindow::PaintMarks() {
    if (listPen.empty()) return;
    RichTextView* view = activeChapterView();
    if (!view) return;
    // A mark that begins with the LF of a line break can only stand where a
    // line begins, and runs within that line: the lines are indexed by their
    // first characters, so that each mark is looked for in a few lines only
    // and not in the whole text. The result is that of PaintEntry.
    const QString folded = view->text().toCaseFolded();
    constexpr int kKey = int(marks::kShortestPainted);
    QHash<QStringView, QList<int>> lines;
    for (qsizetype i = folded.indexOf(u'\n'); i >= 0; i = folded.indexOf(u'\n', i + 1))
        if (i + kKey <= folded.size()) lines[QStringView(folded).mid(i, kKey)].append(int(i));
    QString key(kKey, Qt::Uninitialized);
    for (const std::string& entry : listPen.entries()) {
        if (entry.size() < marks::kShortestPainted) continue;
        if (entry[0] != '\n') {
            PaintEntry(toQ(entry), MarkerColour);
            continue;
        }
        for (int k = 0; k < kKey; ++k) key[k] = QChar(cp1252::toUnicode(static_cast<unsigned char>(entry[size_t(k)]))).toCaseFolded();
        const auto found = lines.constFind(QStringView(key));
        if (found == lines.constEnd()) continue;
        for (int start : *found) {
            if (start + qsizetype(entry.size()) > folded.size()) continue;
            bool same = true;
            for (size_t j = kKey; same && j < entry.size(); ++j)
                same = QChar(cp1252::toUnicode(static_cast<unsigned char>(entry[j]))).toCaseFolded() ==
                       folded[start + qsizetype(j)];
            if (!same) continue;
            view->setSelStart(start);
            view->setSelLength(int(entry.size()));
            view->setSelBackColor(MarkerColour);
            view->setSelStart(start);
            break;
        }
    }
    CaretToStart();
}

bool MainWindow::addMark(const QString& line) {
    if (listPen.add(toCp1252(line))) return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                    QStringLiteral("O limite de 32.767 versículos marcados foi atingido. Limpe a marca de alguns "
                                   "versículos para poder marcar outros."),
                    QMessageBox::Ok, this);
    box.setObjectName("MsgLimiteMarcas");
    box.exec();
    return false;
}

void MainWindow::markPointedLine() {
    if (IsMarked(PointedLine)) return;  // a line is marked once
    if (!addMark(PointedLine)) return;
    PaintEntry(PointedLine, MarkerColour);
    WriteMarkFile();
}

void MainWindow::unmarkPointedLine() {
    PaintEntry(PointedLine, 0x00FFFFFF);  // white, whatever the background
    if (listPen.remove(toCp1252(PointedLine))) WriteMarkFile();
}

void MainWindow::markingOn() {
    if (!activeWindow()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não ha nenhum Texto para ser marcado!"), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    if (RichTextView* view = activeChapterView()) view->setMousePointer(RichTextView::CustomPointer);
    MarkingMode = QStringLiteral("marca");
    marcadorM_->show();
}

void MainWindow::markingOff() {
    marcadorM_->hide();
    if (RichTextView* view = activeChapterView()) view->setMousePointer(RichTextView::ArrowPointer);
    unsetCursor();
    MarkingMode.clear();
}

void MainWindow::onTextClicked() {
    if (size_t(PointedLine.size()) < marks::kShortestPainted || MarkingMode.isEmpty()) return;
    if (IsMarked(PointedLine)) return;  // a click never removes a mark
    if (!addMark(PointedLine)) return;
    PaintEntry(PointedLine, MarkerColour);
    WriteMarkFile();
}

void MainWindow::clearAllMarks() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Apagar Marcas"),
                    QStringLiteral("Tem serteza que deseja apagar todas as marcas da bíblia"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName("MsgApagarMarcas");
    if (box.exec() == QMessageBox::Yes) {
        listPen.clear();
        WriteMarkFile();
    }
    const auto kind = activeKind();
    if (kind && *kind == shell::WindowKind::Chapter) LoadChapter(currentBook());
}

// ---- the dictionary panel ----------------------------------------------------

void MainWindow::LoadList(const QString& path, QListWidget* list) {
    list->clear();
    const dictionary::WordList read = dictionary::loadList(QFile::encodeName(path).toStdString());
    if (list == lstDic_) dicWords_ = read.words;
    {
        QSignalBlocker block(list);
        for (const std::string& line : read.words) list->addItem(toQ(line));
        list->setCurrentRow(-1);
    }
    if (!read.error.empty()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvalen"),
                        QStringLiteral("Erro 121, Por favor, entrar em contato com o Suporte Calvex") +
                            QString::fromLocal8Bit(read.error.c_str()),
                        QMessageBox::Ok, this);
        box.setObjectName("MsgErro121");
        box.exec();
    }
}

void MainWindow::Dic() {
    const int row = lstDic_->currentRow();
    if (row < 0) return;
    txtDicShow_->setText(QString());
    const std::string shown = dictionary::lookup(DictionaryText, dicWords_, static_cast<size_t>(row));
    txtDicShow_->setSelStart(0);
    txtDicShow_->setSelText(toQ(shown));
    txtDicShow_->setSelStart(0);
}

void MainWindow::onDicWordSelected() {
    showChoiceInBox(txtPesqDic_, lstDic_->currentItem() ? lstDic_->currentItem()->text().trimmed() : QString());
    Dic();
}

void MainWindow::onDicBoxChanged() {
    typeAhead(txtPesqDic_, lstDic_, [this](bool) { Dic(); });
}

// ---- books and chapters ----------------------------------------------------

void MainWindow::FillBookList() {
    for (const scripture::Book& b : scripture::bookCatalogue()) menuLivros_->addItem(toQ(b.name));
}

QString MainWindow::currentBook() const {
    const QListWidgetItem* item = menuLivros_->currentItem();
    return item ? item->text() : QString();
}

QString MainWindow::currentChapter() const {
    return cap_->currentIndex() >= 0 ? cap_->currentText() : QString();
}

void MainWindow::FillChapterList(bool useGivenChapter, int chapter) {
    const QString book = currentBook();
    {
        QSignalBlocker block(cap_);
        cap_->clear();
        for (const std::string& e : scripture::chapterEntries(toCp1252(book))) cap_->addItem(toQ(e));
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
    // Reading aloud stops here once speech is available.
}

void MainWindow::LoadChapter(const QString& book) {
    if (SkipChapterLoads > 0) {
        --SkipChapterLoads;
        UpdateStatusLine();
        return;
    }
    mParar_Click();
    RichTextView* view = activeChapterView();
    if (!view || cap_->currentIndex() < 0) return;
    const auto n = scripture::chapterNumber(toCp1252(cap_->currentText()));
    if (!n) return;
    const auto page = scripture_.chapterText(toCp1252(book), *n);
    if (!page) return;  // a damaged file: the view and the status line stay as they were

    // The view is hidden while the page is put in and styled, and laid out
    // once when all is done.
    view->suspendDrawing();
    view->beginBatch();
    view->setText(fromCp1252(*page));
    ++chapterLoads_;
    UpdateStatusLine();
    PaintMarks();
    mInterface();
    view->endBatch();
    CaretToStart();
    if (MarkingMode == QStringLiteral("marca")) view->setMousePointer(RichTextView::CustomPointer);
    view->resumeDrawing();
    UpdateStatusLine();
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
    cmdAvancar_->setEnabled(canAdvance);
    sDir_->setVisible(!canAdvance);
    cmdVoltar_->setEnabled(canGoBack);
    sEsq_->setVisible(!canGoBack);
}

void MainWindow::onChapterSelected() {
    if (cap_->currentIndex() < 0) return;
    const QString book = currentBook();
    LoadChapter(book);
    const QString caption = toQ(scripture::chapterCaption(toCp1252(book), toCp1252(cap_->currentText())));
    setActiveCaption(caption);
    setChapterButtons();
    setActiveCaption(caption);
    RefreshForm();
}

void MainWindow::nextChapter() {
    cmdVoltar_->setEnabled(true);
    sEsq_->hide();
    if (cap_->currentIndex() + 1 < cap_->count()) cap_->setCurrentIndex(cap_->currentIndex() + 1);
    if (cap_->currentIndex() == cap_->count() - 1) {
        cmdAvancar_->setEnabled(false);
        sDir_->show();
    }
    RefreshForm();
}

void MainWindow::previousChapter() {
    cmdAvancar_->setEnabled(true);
    sDir_->hide();
    if (cap_->currentIndex() > 0) cap_->setCurrentIndex(cap_->currentIndex() - 1);
    if (cap_->currentIndex() <= 0) {
        cmdVoltar_->setEnabled(false);
        sEsq_->show();
    }
    const QString chapter = cap_->currentIndex() >= 0 ? cap_->currentText() : QStringLiteral("0");
    setActiveCaption(toQ(scripture::chapterCaption(toCp1252(currentBook()), toCp1252(chapter))));
    RefreshForm();
}

bool MainWindow::keyFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const int key = e->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return false;
    if (!e->modifiers().testFlag(Qt::NoModifier) && e->modifiers() != Qt::KeypadModifier) return false;
    // Only while this window is in front, with no menu or dialog open over it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // The menu bar keeps its own arrow keys when it is reached by the keyboard.
    if (qobject_cast<QMenuBar*>(widget)) return false;
    if (!trmTecAtalho_->isActive()) return false;
    // A key counts once per press; holding it down does nothing more.
    if (!e->isAutoRepeat()) pendingKeys_.insert(key);
    // Text boxes keep their caret keys; elsewhere the keys only move through the Bible.
    return !qobject_cast<QLineEdit*>(widget);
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
    showChoiceInBox(text1_, currentBook());
}

void MainWindow::onText1Changed() {
    typeAhead(text1_, menuLivros_, [this](bool changed) {
        if (changed) MenuClick();
        else onBookSelected();
    });
}

void MainWindow::showChoiceInBox(QLineEdit* box, const QString& text) {
    // While the user types, the caret stays after what was typed and the
    // rest of the word is selected, so that the next key replaces it.
    const int caret = TypingInBox ? box->cursorPosition() : 0;
    SuppressBoxChange = true;
    box->setText(text);
    SuppressBoxChange = false;
    box->setCursorPosition(caret);
    box->setSelection(caret, int(text.size()) - caret);
}

void MainWindow::typeAhead(QLineEdit* box, QListWidget* list, const std::function<void(bool)>& found) {
    if (SuppressBoxChange || box->text().isEmpty()) return;
    const int caret = box->cursorPosition();
    TypingInBox = true;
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
        SuppressBoxChange = true;
        box->setText(prefix);
        box->setCursorPosition(caret);
        SuppressBoxChange = false;
    }
    TypingInBox = false;
}

// ---- document windows and tabs ---------------------------------------------

void MainWindow::newWindow() {
    auto* w = new FrmTexto();
    connect(w, &QObject::destroyed, this, &MainWindow::onDocumentDestroyed);
    connect(w->TxtLivro(), &RichTextView::mousePressed, this, &MainWindow::onTextMousePressed);
    connect(w->TxtLivro(), &RichTextView::mouseMoved, this, [this] { onTextMouseMoved(); });
    connect(w->TxtLivro(), &RichTextView::clicked, this, &MainWindow::onTextClicked);
    w->TxtLivro()->setMouseIcon(*curA_);
    mdi_->addSubWindow(w);
    w->showMaximized();
    active_ = w;
    mdi_->setActiveSubWindow(w);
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

void MainWindow::onWindowChanged(QMdiSubWindow* w) {
    active_ = w;
    // A running search is cancelled at its next step.
    SearchRunning = false;
    // The clipboard is left alone: it holds what the user copied.
    const auto kind = activeKind();
    QAction* ouvir = findChild<QAction*>("mnOuvir");
    QAction* marcador = findChild<QAction*>("mnMarcado");
    if (kind && *kind != shell::WindowKind::Chapter) {
        cap_->setEnabled(false);
        ouvir->setEnabled(false);
        marcador->setEnabled(false);
        for (ImageButton* o : {dOuvir_, dMarca_, sDir_, sEsq_}) o->show();
        ouvirM_->hide();
        marcadorM_->hide();
        UpdateStatusLine();
        return;
    }
    marcadorM_->hide();
    if (RichTextView* view = activeChapterView()) view->setMousePointer(RichTextView::ArrowPointer);
    unsetCursor();
    MarkingMode.clear();
    cap_->setEnabled(true);
    marcador->setEnabled(true);
    dMarca_->hide();
    // Reading aloud stays off until it is part of the program.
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
    SkipChapterLoads = 1;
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
        for (ImageButton* o : {sDir_, sEsq_, dMarca_, dOuvir_}) o->show();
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
    SkipChapterLoads = 1;
    selectCaptionInLists(activeWindow()->windowTitle());
    SkipChapterLoads = 0;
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

FrmBrowser* MainWindow::openSearchWindow() {
    auto* w = new FrmBrowser(*this);
    // Named a search window before it becomes active, so that the lists,
    // the arrows and the status line take it for one at once.
    w->setWindowTitle(QStringLiteral("Pesquisar"));
    connect(w, &QObject::destroyed, this, &MainWindow::onDocumentDestroyed);
    mdi_->addSubWindow(w);
    w->showMaximized();
    active_ = w;
    mdi_->setActiveSubWindow(w);
    return w;
}

void MainWindow::newSearch() {
    PointedWord.clear();
    openSearchWindow()->setWindowTitle(QStringLiteral("Pesquisar"));
    RefreshForm();
}

void MainWindow::searchPointedWord() {
    ouvirM_->hide();
    FrmBrowser* w = openSearchWindow();
    w->setWindowTitle(QStringLiteral("Pesq: ") + PointedWord);
    RefreshForm();
    w->CmdPesquisar_Click();
}

void MainWindow::searchFromBooksPanel() {
    ouvirM_->hide();
    const QString text = txtPesquisar_->text();
    FrmBrowser* w = openSearchWindow();
    w->setWindowTitle(QStringLiteral("Pesq: ") + text);
    RefreshForm();
    w->CmbPesquisar()->setText(text);
    w->CmdPesquisar_Click();
}

// ---- the chapter window's mouse ----------------------------------------------

void MainWindow::onTextMousePressed(Qt::MouseButton button, int x, int y) {
    RichTextView* view = activeChapterView();
    if (!view || sender() != view) return;
    const QString text = view->text();
    const int k = view->charFromPos(x, y);
    PointedLine = QString::fromStdU16String(shell::textSpanAt(u16(text), k, std::nullopt, std::nullopt));
    PointedWord = QString::fromStdU16String(shell::textSpanAt(u16(text), k, u' ', u' '));
    popup_.DicShow->setText(dictionaryOpen() ? QStringLiteral("Ocultar Dicionário Bíblico")
                                             : QStringLiteral("Exibir Dicionário Bíblico"));
    const bool marked = IsMarked(PointedLine);
    const bool marks = available(Tool::Marks);
    popup_.mLimpar->setEnabled(marks && marked);
    popup_.mMarcar->setEnabled(marks && !marked);
    if (button != Qt::RightButton || view->mousePointer() == RichTextView::CustomPointer) return;
    popup_.mVoice->setEnabled(available(Tool::Speech) && PointedLine.size() >= 30);
    const auto offer = shell::offerPointedWord(u16(PointedWord));
    PointedWord = QString::fromStdU16String(offer.word);
    popup_.Mpesquisar->setEnabled(available(Tool::Search) && offer.searchEnabled);
    popup_.Mpesquisar->setText(QStringLiteral("Pesquisar '%1'").arg(PointedWord));
    popup_.mMenu->popup(view->viewport()->mapToGlobal(QPoint(x, y)));
}

void MainWindow::onTextMouseMoved() {
    RichTextView* view = activeChapterView();
    if (view && view->mousePointer() == RichTextView::CustomPointer && sender() == view) picF_->setFocus();
}

bool MainWindow::available(Tool tool) const {
    switch (tool) {
    case Tool::Search:
    case Tool::Marks:
        return true;
    case Tool::Speech:
    case Tool::Settings:
        return false;  // each arrives with its own window or file
    }
    return false;
}

// ---- shutdown --------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* e) {
    SearchRunning = false;  // a search still running ends at its next step
    WriteMarkFile();
    // The system clipboard is left alone: it holds what the user copied.
    hide();
    popup_.mMenu->close();
    e->accept();
}
