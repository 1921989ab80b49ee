#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/RichTextView.h"
#include "platform/Text.h"
#include "scripture/BookCatalogue.h"
#include "shell/FrmTexto.h"
#include "shell/StatusLine.h"

namespace {

// Menu bar, menus and the dictionary panel share this colour.
const QString kMenuColour = QStringLiteral("rgb(190, 214, 250)");

// Units of 1/1440 inch, 15 to a pixel at the usual density.
constexpr int px(int twips) { return twips / 15; }

QString toQ(const std::string& cp) { return fromCp1252(cp); }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("mfrmMain");
    buildPanels();
    buildMenus();
}

MainWindow::~MainWindow() {
    // The documents go with the window; nothing is left to keep in step.
    if (mdi_)
        for (QMdiSubWindow* w : mdi_->subWindowList()) w->disconnect(this);
}

void MainWindow::buildMenus() {
    menuBar()->setObjectName("MenuBar");
    menuBar()->setStyleSheet(QStringLiteral(
        "QMenuBar { background: %1; } QMenuBar::item { background: transparent; padding: 3px 8px; }"
        "QMenuBar::item:selected { background: rgb(160, 190, 240); }"
        "QMenu { background: %1; border: 1px solid rgb(120, 150, 200); }"
        "QMenu::item { padding: 4px 24px 4px 20px; }"
        "QMenu::item:selected { background: rgb(60, 100, 190); color: white; }"
        "QMenu::item:disabled { color: rgb(130, 130, 130); }"
        "QMenu::separator { height: 1px; background: rgb(140, 165, 210); margin: 3px 6px; }")
                                  .arg(kMenuColour));

    QMenu* principal = menuBar()->addMenu(QStringLiteral("&Principal"));
    principal->setObjectName("mnPrincipal");
    QAction* novo = principal->addAction(QStringLiteral("Abrir Novo Estudo"));
    novo->setObjectName("mnNovo");
    novo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(novo, &QAction::triggered, this, &MainWindow::newWindow);
    principal->addSeparator();
    QAction* sair = principal->addAction(QStringLiteral("Sair"));
    sair->setObjectName("mnSair");
    connect(sair, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Toolbar: the chapter list between the chapter arrows.
    auto* toolbar = new QWidget(central);
    toolbar->setObjectName("PicTools0");
    toolbar->setFixedHeight(px(915));
    toolbar->setAutoFillBackground(true);
    toolbar->setStyleSheet(QStringLiteral(
        "#PicTools0 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f9fd, stop:1 #d9e4f5);"
        " border-bottom: 1px solid #a9bcdc; }"));
    cap_ = new QComboBox(toolbar);
    cap_->setObjectName("Cap");
    cap_->setAccessibleName(QStringLiteral("Capítulo"));
    cap_->setEditable(false);
    QFont capFont(QStringLiteral("Arial"));
    capFont.setPointSizeF(8.25);
    capFont.setBold(true);
    cap_->setFont(capFont);
    cap_->setGeometry(px(10530), px(165), px(690) + 12, px(330));
    cap_->setMaxVisibleItems(20);
    connect(cap_, &QComboBox::currentIndexChanged, this, [this](int) { onChapterSelected(); });

    // Middle row: dictionary panel, documents, books panel.
    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);

    auto* dicPanel = new QWidget(central);
    dicPanel->setObjectName("PicTools2");
    dicPanel->setFixedWidth(std::max(1, px(50)));
    dicPanel->setStyleSheet(QStringLiteral("#PicTools2 { background: %1; }").arg(kMenuColour));

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("DocumentArea");
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setDocumentMode(true);
    mdi_->setTabsMovable(false);
    mdi_->setTabsClosable(true);
    mdi_->setBackground(palette().brush(QPalette::Dark));
    if (auto* tabs = mdi_->findChild<QTabBar*>()) {
        tabs->setObjectName("m_cMDITabs");
        tabs->setExpanding(false);
        tabs->setElideMode(Qt::ElideNone);
    }
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);

    auto* books = new QWidget(central);
    books->setObjectName("PicTools3");
    books->setFixedWidth(px(3100));
    books->setStyleSheet(QStringLiteral("#PicTools3 { background: white; border-left: 1px solid #a9bcdc; }"));
    auto* booksLayout = new QVBoxLayout(books);
    booksLayout->setContentsMargins(px(285), 8, px(165), 6);
    booksLayout->setSpacing(6);
    auto* header = new QLabel(QStringLiteral("Menu Livros"), books);
    header->setObjectName("LblMenuLivros");
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPointSizeF(10);
    headerFont.setBold(true);
    header->setFont(headerFont);
    header->setStyleSheet(QStringLiteral("color: rgb(0, 70, 213);"));
    booksLayout->addWidget(header);
    menuLivros_ = new QListWidget(books);
    menuLivros_->setObjectName("MenuLivros");
    menuLivros_->setAccessibleName(QStringLiteral("Livros da Bíblia"));
    menuLivros_->setSortingEnabled(false);
    menuLivros_->setUniformItemSizes(true);
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSizeF(9.5);
    menuLivros_->setFont(listFont);
    booksLayout->addWidget(menuLivros_, 1);
    connect(menuLivros_, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { onBookPressed(); });

    middle->addWidget(dicPanel);
    middle->addWidget(mdi_, 1);
    middle->addWidget(books);

    // Status bar.
    auto* status = new QWidget(central);
    status->setObjectName("PicTools1");
    status->setFixedHeight(px(375));
    status->setStyleSheet(QStringLiteral(
        "#PicTools1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fb, stop:1 #d4e0f3);"
        " border-top: 1px solid #a9bcdc; }"));
    QFont statusFont(QStringLiteral("Arial"));
    statusFont.setPointSizeF(8.25);
    lblLivroCap_ = new QLabel(QStringLiteral("Gênesis - Capítulo: 1 de 50"), status);
    lblLivroCap_->setObjectName("LblLivroCap");
    lblLivroCap_->setFont(statusFont);
    lblLivroCap_->setGeometry(px(285), px(120) - 2, px(4395) - px(285) - 8, px(255));
    label1_ = new QLabel(
        QStringLiteral("Seta para cima e para baixo: muda livro -  Seta para esquerda e para direita: muda capítulo "),
        status);
    label1_->setObjectName("Label1");
    label1_->setFont(statusFont);
    label1_->setGeometry(px(4395), px(120) - 2, 620, px(255));

    outer->addWidget(toolbar);
    outer->addLayout(middle, 1);
    outer->addWidget(status);
    setCentralWidget(central);
}

bool MainWindow::load(const QString& dataDir, QString* error) {
    dataDir_ = dataDir;
    setWindowTitle(QStringLiteral("Orvalen"));

    const QString path = QDir(dataDir).filePath(QStringLiteral("biblia.Txt"));
    std::string why;
    auto text = scripture::Scripture::load(QFile::encodeName(path).toStdString(), &why);
    if (!text) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    scripture_ = std::move(*text);

    FillBookList();
    newWindow();
    return true;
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
    if (currentBook() == toQ(scripture::separatorRow()) || currentBook().isEmpty()) return;
    FillChapterList(false, 1);
    CaretToStart();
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

void MainWindow::onChapterSelected() {
    if (cap_->currentIndex() < 0) return;
    const QString book = currentBook();
    LoadChapter(book);
    setActiveCaption(toQ(scripture::chapterCaption(toCp1252(book), toCp1252(cap_->currentText()))));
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

    view->suspendDrawing();
    view->setText(fromCp1252(*page));
    ++chapterLoads_;
    view->resumeDrawing();
    UpdateStatusLine();
    emit chapterShown();
}

void MainWindow::UpdateStatusLine() {
    const auto kind = activeKind();
    const std::string line = shell::statusLine(kind, toCp1252(currentBook()), toCp1252(currentChapter()),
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

// ---- document windows ------------------------------------------------------

void MainWindow::newWindow() {
    auto* w = new FrmTexto();
    connect(w, &QObject::destroyed, this, &MainWindow::onDocumentClosed);
    mdi_->addSubWindow(w);
    w->showMaximized();
    active_ = w;
    mdi_->setActiveSubWindow(w);
    if (!menuLivros_->currentItem() && menuLivros_->count() > 0) menuLivros_->setCurrentRow(0);
    FillChapterList(false, 1);
    CaretToStart();
}

QMdiSubWindow* MainWindow::activeWindow() const {
    return active_.data();
}

void MainWindow::onSubWindowActivated(QMdiSubWindow* w) {
    // The area reports no window whenever the focus leaves it (for the book
    // list, say); the document that was active stays active.
    if (!w || w == active_) return;
    active_ = w;
    UpdateStatusLine();
}

void MainWindow::onDocumentClosed() {
    const auto windows = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    active_ = nullptr;
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it != sender()) {
            active_ = *it;
            break;
        }
    }
    UpdateStatusLine();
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

// ---- shutdown --------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* e) {
    // The system clipboard is left alone: it holds what the user copied.
    hide();
    e->accept();
}
