// The main window's frame: panels, toolbar, books panel, dictionary panel,
// status bar, menus, the context menu and the about box.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "shell/Artwork.h"
#include "shell/ImageButton.h"
#include "shell/MainWindow.h"

namespace {

// The vendor's site, where the help menu's pages live.
const QString kVendorSite = QStringLiteral("https://www.orvalen.com.br/");

const QString kMenuColour = QStringLiteral("rgb(190, 214, 250)");
const QString kBarLabelColour = QStringLiteral("rgb(0, 70, 213)");

// Units of 1/1440 inch, 15 to a pixel at the usual density.
int px(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / 15; }
QRect pxRect(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

// A panel painted with a picture stretched over it.
class Picture : public QWidget {
public:
    Picture(const QString& name, const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (resource_.isEmpty()) return;
        p.drawPixmap(rect(), artwork::render(resource_, size(), devicePixelRatioF()));
    }

private:
    QString resource_;
};

// The toolbar's background picture, with the drawings of all its buttons.
class ToolbarPicture : public QWidget {
public:
    struct Drawing {
        QRect place;
        QString resource;
    };
    explicit ToolbarPicture(QWidget* parent) : QWidget(parent) { setObjectName("PictopMenu"); }
    void add(const QRect& place, const QString& resource) { drawings_.push_back({place, resource}); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        artwork::paintToolbarBackground(p, rect(), artwork::kToolbarHeight);
        p.setPen(QColor(0xa9, 0xbc, 0xdc));
        p.drawLine(0, height() - 1, width(), height() - 1);
        for (const Drawing& d : drawings_)
            p.drawPixmap(d.place.topLeft(), artwork::render(d.resource, d.place.size(), devicePixelRatioF()));
    }

private:
    std::vector<Drawing> drawings_;
};

QFont arial(qreal points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A label of a panel's header: its text, colour and place.
QLabel* headerLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                    const QString& colour, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    label->setGeometry(place);
    return label;
}

}  // namespace

// ---- panels ----------------------------------------------------------------

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    central->setObjectName("mdiClient");
    setCentralWidget(central);
    central->installEventFilter(this);

    const char* names[4] = {"PicTools0", "PicTools1", "PicTools2", "PicTools3"};
    for (int i = 0; i < 4; ++i) {
        picTools_[i] = new QWidget(central);
        picTools_[i]->setObjectName(names[i]);
    }

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("DocumentArea");
    mdi_->setBackground(QApplication::palette().brush(QPalette::Dark));
    tabs_ = new TabStrip(this);
    tabs_->setObjectName("m_cMDITabs");

    buildToolbar(picTools_[0]);
    buildStatusBar(picTools_[1]);
    buildDictionaryPanel(picTools_[2]);
    buildBooksPanel(picTools_[3]);

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setSingleShot(true);
    timer1_->setInterval(10);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::cTamanho);
}

void MainWindow::layoutPanels() {
    QWidget* central = centralWidget();
    const int w = central->width(), h = central->height();
    int top = 0, bottom = h, left = 0, right = w;
    if (picTools_[0]->isVisibleTo(central)) {
        picTools_[0]->setGeometry(0, 0, w, px(915));
        top = px(915);
    }
    if (picTools_[1]->isVisibleTo(central)) {
        picTools_[1]->setGeometry(0, h - px(375), w, px(375));
        bottom = h - px(375);
    }
    const int middle = std::max(0, bottom - top);
    picTools_[2]->setGeometry(0, top, px(dictionaryWidth_), middle);
    left = px(dictionaryWidth_);
    if (picTools_[3]->isVisibleTo(central)) {
        picTools_[3]->setGeometry(w - px(3100), top, px(3100), middle);
        right = w - px(3100);
    }
    mdi_->setGeometry(left, top, std::max(0, right - left), middle);
}

void MainWindow::cTamanho() {
    layoutPanels();
    // The side panels' height, in units, held in 16 bits.
    const int h = std::min(picTools_[3]->height() * 15, 32767);
    auto apply = [](QWidget* w, int left, int top, int width, int height) {
        if (!w || width < 0 || height < 0) return;  // a negative size is skipped
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    const int picTopHeight = 3540;
    // 1. The white box of the books panel.
    apply(picMenu_, 0, 0, 3105, h);
    // 2. The bottom strips.
    apply(picfim_, 0, h - 230, 3105, 225);
    apply(dPicfim_, 0, h - 230, 3120, 225);
    // 3. The border strips beside the lists.
    apply(picEsq_, 0, picTopHeight - 10, 300, h - 3770);
    apply(picDir_, 2940, picTopHeight - 10, 165, h - 3770);
    apply(dPicEsq_, 0, picTopHeight - 10, 180, h - 3770);
    apply(dPicDir_, 2820, picTopHeight - 10, 300, h - 3770);
    // 4. The book list under the header.
    apply(menuLivros_, 285, picTopHeight - 10, 2670, h - 3770);
    // 5. The dictionary's entry view.
    apply(txtDicShow_, 150, picTopHeight - 25, 2670, h - 3755);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        // A resize lays the panels out at once and again a moment later.
        cTamanho();
        timer1_->start();
        return false;
    }
    if (watched == pictopMenu_ && event->type() == QEvent::MouseMove) {
        MouseFormB();
        return false;
    }
    if (watched == menuLivros_ && event->type() == QEvent::FocusIn) {
        // The book list never keeps the keyboard focus.
        QTimer::singleShot(0, picF_, [this] { picF_->setFocus(); });
        return false;
    }
    if (watched == lstDic_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // While the word list has the focus the arrow keys move through its words.
        if (event->type() == QEvent::FocusIn) trmTecAtalho_->stop();
        else trmTecAtalho_->start();
        return false;
    }
    if (watched == txtPesqDic_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            txtPesqDic_->clear();  // a click empties the box
            txtPesqDic_->setFocus();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            txtPesqDic_->clear();  // Backspace empties the whole box
            return true;
        }
        return false;
    }
    if (watched == text1_) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto kind = activeKind();
            if (!kind || *kind != shell::WindowKind::Chapter) newWindow();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            text1_->clear();  // a click empties the box
            text1_->setFocus();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            text1_->clear();  // Backspace empties the whole box
            return true;
        }
        return false;
    }
    return keyFilter(watched, event);
}

// ---- toolbar ---------------------------------------------------------------

void MainWindow::buildToolbar(QWidget* panel) {
    auto* picture = new ToolbarPicture(panel);
    pictopMenu_ = picture;
    picture->setGeometry(pxRect(0, 0, 30000, 930));

    struct Spec {
        ImageButton** button;
        const char* name;
        const char* resource;
        QRect place;
        const char* accessible;
    };
    const Spec buttons[] = {
        {&cmdNovo_, "CmdNovo", ":/art/tb_novo.svg", pxRect(165, 60, 1140, 780), "Abrir novo estudo"},
        {&cmdBusca_, "CmdBusca", ":/art/tb_busca.svg", pxRect(1485, 60, 1140, 780), "Abrir nova pesquisa"},
        {&cmdMapas_, "CmdMapas", ":/art/tb_mapas.svg", pxRect(2655, 60, 1140, 780), "Ver mapas"},
        {&cmdPesos_, "CmdPesos", ":/art/tb_pesos.svg", pxRect(3810, 60, 1140, 780), "Ver pesos e medidas"},
        {&cmdImprimir_, "CmdImprimir", ":/art/tb_imprimir.svg", pxRect(5070, 60, 1140, 780), "Imprimir"},
        {&cmdSalvar_, "CmdSalvar", ":/art/tb_salvar.svg", pxRect(6225, 60, 1140, 780), "Exportar"},
        {&cmdOuvir_, "CmdOuvir", ":/art/tb_ouvir.svg", pxRect(7425, 60, 1140, 780), "Ouvir capítulo"},
        {&cmdMarcador_, "CmdMarcador", ":/art/tb_marcador.svg", pxRect(8595, 60, 1140, 780), "Marcador"},
        {&cmdVoltar_, "CmdVoltar", ":/art/tb_voltar.svg", pxRect(9960, 75, 570, 690), "Capítulo anterior"},
        {&cmdAvancar_, "CmdAvancar", ":/art/tb_avancar.svg", pxRect(11250, 75, 570, 690), "Próximo capítulo"},
    };
    const qreal dpr = devicePixelRatioF();
    for (const Spec& s : buttons) {
        picture->add(s.place, s.resource);
        auto* b = new ImageButton(s.name, panel);
        b->setGeometry(s.place);
        b->setAccessibleName(QString::fromUtf8(s.accessible));
        b->setToolTip(QString::fromUtf8(s.accessible));
        *s.button = b;
        const QPixmap hover = artwork::buttonLook(s.resource, s.place, artwork::Look::Hover, dpr);
        if (b != cmdVoltar_ && b != cmdAvancar_) connect(b, &ImageButton::hovered, this, [this, b, hover] { MouseOverB(b, hover); });
    }
    connect(cmdNovo_, &ImageButton::clicked, this, &MainWindow::newWindow);
    connect(cmdVoltar_, &ImageButton::clicked, this, &MainWindow::previousChapter);
    connect(cmdAvancar_, &ImageButton::clicked, this, &MainWindow::nextChapter);
    connect(cmdBusca_, &ImageButton::clicked, this, &MainWindow::newSearch);
    // Tools whose work is not in this version yet show their disabled look.
    for (ImageButton* b : {cmdMapas_, cmdPesos_, cmdImprimir_, cmdSalvar_}) {
        const char* resource = nullptr;
        for (const Spec& s : buttons)
            if (*s.button == b) resource = s.resource;
        b->setEnabled(false);
        b->setPicture(artwork::buttonLook(resource, b->geometry(), artwork::Look::Disabled, dpr));
    }

    // Overlays: disabled and active looks lying over their buttons.
    auto overlay = [&](ImageButton** o, const char* name, ImageButton* over, const char* resource, artwork::Look look) {
        *o = new ImageButton(name, panel);
        (*o)->setGeometry(over->geometry());
        (*o)->setPicture(artwork::buttonLook(resource, over->geometry(), look, dpr));
        (*o)->setCursor(look == artwork::Look::Disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
        (*o)->setAccessibleName(over->accessibleName());
        (*o)->hide();
    };
    overlay(&dOuvir_, "dOuvir", cmdOuvir_, ":/art/tb_ouvir.svg", artwork::Look::Disabled);
    overlay(&dMarca_, "dMarca", cmdMarcador_, ":/art/tb_marcador.svg", artwork::Look::Disabled);
    overlay(&sEsq_, "SEsq", cmdVoltar_, ":/art/tb_voltar.svg", artwork::Look::Disabled);
    overlay(&sDir_, "SDir", cmdAvancar_, ":/art/tb_avancar.svg", artwork::Look::Disabled);
    overlay(&ouvirM_, "OuvirM", cmdOuvir_, ":/art/tb_ouvir.svg", artwork::Look::Active);
    overlay(&marcadorM_, "MarcadorM", cmdMarcador_, ":/art/tb_marcador.svg", artwork::Look::Active);
    // Reading aloud arrives with its own tool.
    dOuvir_->show();
    connect(cmdMarcador_, &ImageButton::clicked, this, &MainWindow::markingOn);
    connect(marcadorM_, &ImageButton::clicked, this, &MainWindow::markingOff);
    // CurA: the hidden picture of the marker pointer.
    auto* curA = new QLabel(panel);
    curA->setObjectName("CurA");
    curA->setPixmap(artwork::render(QStringLiteral(":/art/cur_marcador.svg"), QSize(32, 32), devicePixelRatioF()));
    curA->hide();
    curA_ = new QCursor(curA->pixmap(), 1, 30);

    // Thin strips over the gaps between the buttons clear the hover pictures.
    const QRect strips[8] = {pxRect(2550, 30, 195, 900), pxRect(3705, 0, 180, 900), pxRect(4920, 0, 195, 900),
                             pxRect(6120, 0, 195, 900),  pxRect(7290, 0, 195, 900), pxRect(8475, 0, 195, 900),
                             pxRect(15, 15, 9840, 90),   pxRect(0, 720, 9840, 180)};
    for (int i = 0; i < 8; ++i) {
        auto* strip = new ImageButton(QStringLiteral("mMouseUp%1").arg(i), panel);
        strip->setGeometry(strips[i]);
        strip->setCursor(Qt::ArrowCursor);
        connect(strip, &ImageButton::hovered, this, &MainWindow::MouseFormB);
    }
    picture->setMouseTracking(true);
    picture->installEventFilter(this);

    cap_ = new QComboBox(panel);
    cap_->setObjectName("Cap");
    cap_->setAccessibleName(QStringLiteral("Capítulo"));
    cap_->setToolTip(QStringLiteral("Capítulo"));
    cap_->setEditable(false);
    cap_->setFont(arial(8.25, true));
    cap_->setGeometry(px(10530), px(165), px(690) + 2, px(330) + 2);
    cap_->setMaxVisibleItems(20);
    connect(cap_, &QComboBox::currentIndexChanged, this, [this](int) { onChapterSelected(); });
    cap_->raise();
    for (ImageButton* o : {dOuvir_, dMarca_, sEsq_, sDir_, ouvirM_, marcadorM_}) o->raise();

    // Off the visible area: takes the focus away from the book list.
    picF_ = new QWidget(panel);
    picF_->setObjectName("PicF");
    picF_->setFocusPolicy(Qt::StrongFocus);
    picF_->setGeometry(-px(2000), 0, 10, 10);

    trmTecAtalho_ = new QTimer(this);
    trmTecAtalho_->setObjectName("TrmTecAtalho");
    trmTecAtalho_->setInterval(10);
    connect(trmTecAtalho_, &QTimer::timeout, this, &MainWindow::keyPoll);
    trmVeVoz_ = new QTimer(this);
    trmVeVoz_->setObjectName("TrmVeVoz");
    trmVeVoz_->setInterval(1000);
}

void MainWindow::MouseOverB(ImageButton* button, const QPixmap& hover) {
    if (button->isEnabled()) button->setPicture(hover);
}

void MainWindow::MouseFormB() {
    for (ImageButton* b : {cmdBusca_, cmdImprimir_, cmdMapas_, cmdMarcador_, cmdNovo_, cmdPesos_, cmdSalvar_, cmdOuvir_})
        if (b->isEnabled()) b->setPicture(QPixmap());
}

// ---- books panel -------------------------------------------------------------

void MainWindow::buildBooksPanel(QWidget* panel) {
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);

    picMenu_ = new QWidget(panel);
    picMenu_->setObjectName("PicMenu");
    picMenu_->setAutoFillBackground(true);
    picMenu_->setPalette(pal);

    picTop_ = new Picture("PicTop", ":/art/panel_topo.svg", picMenu_);
    picTop_->setGeometry(pxRect(0, 0, 3120, 3540));
    headerLabel(picTop_, "LblMenuLivros", QStringLiteral("Menu Livros"), arial(11, true), QStringLiteral("white"),
                QRect(14, 8, 180, 24));

    headerLabel(picTop_, "LblPesquisar", QStringLiteral("Pesquisar na Bíblia:"), arial(8.25, true), kBarLabelColour,
                QRect(19, 52, 178, 16));
    txtPesquisar_ = new QLineEdit(picTop_);
    txtPesquisar_->setObjectName("TxtPesquisar");
    txtPesquisar_->setAccessibleName(QStringLiteral("Pesquisar na Bíblia"));
    txtPesquisar_->setPlaceholderText(QStringLiteral("palavra ou frase"));
    txtPesquisar_->setGeometry(19, 70, 150, 24);
    connect(txtPesquisar_, &QLineEdit::returnPressed, this, &MainWindow::searchFromBooksPanel);
    auto* image3 = new ImageButton("Image3", picTop_);
    image3->setAccessibleName(QStringLiteral("Pesquisar"));
    image3->setToolTip(QStringLiteral("Pesquisar"));
    image3->setGeometry(172, 70, 24, 24);
    // The magnifier of the toolbar's search drawing, without its caption.
    image3->setPicture(artwork::renderPart(":/art/tb_busca.svg", QRectF(22, 2, 32, 32), QSize(24, 24), devicePixelRatioF()));
    connect(image3, &ImageButton::clicked, this, &MainWindow::searchFromBooksPanel);

    headerLabel(picTop_, "LblLivro", QStringLiteral("Livro:"), arial(8.25, true), kBarLabelColour,
                QRect(19, 110, 178, 16));
    text1_ = new QLineEdit(picTop_);
    text1_->setObjectName("Text1");
    text1_->setAccessibleName(QStringLiteral("Nome do livro"));
    text1_->setPlaceholderText(QStringLiteral("digite o início do nome"));
    text1_->setGeometry(19, 128, 178, 24);
    text1_->installEventFilter(this);
    connect(text1_, &QLineEdit::textChanged, this, [this] { onText1Changed(); });
    headerLabel(picTop_, "LblDicaLivros", QStringLiteral("Escolha um livro na lista ou digite o início do seu nome."),
                arial(8), QStringLiteral("rgb(90, 100, 120)"), QRect(19, 160, 178, 44))
        ->setWordWrap(true);

    picEsq_ = new Picture("PicEsq", ":/art/panel_esq.svg", picMenu_);
    picDir_ = new Picture("PicDir", ":/art/panel_dir.svg", picMenu_);
    picfim_ = new Picture("Picfim", "", picMenu_);
    picfim_->setStyleSheet(QStringLiteral("background: %1;").arg(kMenuColour));
    picfim_->setAttribute(Qt::WA_StyledBackground);

    menuLivros_ = new QListWidget(picMenu_);
    menuLivros_->setObjectName("MenuLivros");
    menuLivros_->setAccessibleName(QStringLiteral("Livros da Bíblia"));
    menuLivros_->setSortingEnabled(false);
    menuLivros_->setUniformItemSizes(true);
    menuLivros_->setFrameShape(QFrame::NoFrame);
    menuLivros_->setFont(arial(9.5));
    menuLivros_->installEventFilter(this);
    connect(menuLivros_, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { onBookPressed(); });
    connect(menuLivros_, &QListWidget::currentRowChanged, this, [this](int) { onBookSelected(); });
}

// ---- dictionary panel --------------------------------------------------------

void MainWindow::buildDictionaryPanel(QWidget* panel) {
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#PicTools2 { background: %1; }").arg(kMenuColour));
    dPicTop_ = new Picture("dPicTop", ":/art/panel_topo.svg", panel);
    dPicTop_->setGeometry(pxRect(0, 0, 3120, 3540));
    headerLabel(dPicTop_, "LblDic", QStringLiteral("Mini Dicionário Bíblico"), arial(8.25, true), QStringLiteral("white"),
                QRect(12, 10, 170, 20));
    headerLabel(dPicTop_, "LblProcurar", QStringLiteral("Procurar palavra:"), arial(8.25, true), kBarLabelColour,
                QRect(12, 46, 184, 16));
    txtPesqDic_ = new QLineEdit(dPicTop_);
    txtPesqDic_->setObjectName("txtPesqDic");
    txtPesqDic_->setAccessibleName(QStringLiteral("Procurar palavra no dicionário"));
    txtPesqDic_->setFrame(false);
    txtPesqDic_->setStyleSheet(QStringLiteral(
        "#txtPesqDic { background: white; border: 1px solid #a9bcdc; border-radius: 2px; padding: 0 3px; }"));
    txtPesqDic_->setPlaceholderText(QStringLiteral("digite o início da palavra"));
    txtPesqDic_->setGeometry(12, 64, 184, 22);
    txtPesqDic_->installEventFilter(this);
    connect(txtPesqDic_, &QLineEdit::textChanged, this, [this] { onDicBoxChanged(); });
    lstDic_ = new QListWidget(dPicTop_);
    lstDic_->setObjectName("LstDic");
    lstDic_->setAccessibleName(QStringLiteral("Palavras do dicionário"));
    lstDic_->setFont(arial(9));
    lstDic_->setUniformItemSizes(true);
    lstDic_->setGeometry(12, 92, 184, 138);
    lstDic_->installEventFilter(this);
    connect(lstDic_, &QListWidget::currentRowChanged, this, [this](int) { onDicWordSelected(); });
    cmdDicFecha_ = new ImageButton("CmdDicFecha", dPicTop_);
    cmdDicFecha_->setAccessibleName(QStringLiteral("Fechar o dicionário"));
    cmdDicFecha_->setToolTip(QStringLiteral("Fechar o dicionário"));
    cmdDicFecha_->setGeometry(pxRect(2775, 135, 270, 225));
    {
        QPixmap close(cmdDicFecha_->size() * devicePixelRatioF());
        close.setDevicePixelRatio(devicePixelRatioF());
        close.fill(Qt::transparent);
        QPainter p(&close);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(1.5, 0.5, cmdDicFecha_->width() - 3, cmdDicFecha_->height() - 1);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
        p.end();
        cmdDicFecha_->setPicture(close);
    }
    connect(cmdDicFecha_, &ImageButton::clicked, this, [this] { showDictionary(false); });
    dPicEsq_ = new Picture("dPicEsq", ":/art/panel_esq.svg", panel);
    dPicDir_ = new Picture("dPicDir", ":/art/panel_dir.svg", panel);
    dPicfim_ = new Picture("dPicfim", "", panel);
    txtDicShow_ = new RichTextView(panel);
    txtDicShow_->setObjectName("TxtDicShow");
    txtDicShow_->setAccessibleName(QStringLiteral("Verbete do dicionário"));
    txtDicShow_->setFrameShape(QFrame::NoFrame);
    txtDicShow_->document()->setDefaultFont(arial(9.5));
    txtDicShow_->setInnerMargins(6, 6);
    for (QWidget* part : {dPicTop_, dPicEsq_, dPicDir_, dPicfim_, static_cast<QWidget*>(txtDicShow_)}) part->hide();
}

bool MainWindow::dictionaryOpen() const { return mnuView_[4]->isChecked(); }

void MainWindow::showDictionary(bool open) {
    mnuView_[4]->setChecked(open);
    setDictionaryWidth(open ? 3100 : 50);
}

void MainWindow::setDictionaryWidth(int units) {
    dictionaryWidth_ = units;
    // Collapsed, the panel is a plain strip of the menu colour.
    for (QWidget* part : {dPicTop_, dPicEsq_, dPicDir_, dPicfim_, static_cast<QWidget*>(txtDicShow_)})
        part->setVisible(units > 50);
    cTamanho();
}

// ---- status bar ----------------------------------------------------------------

void MainWindow::buildStatusBar(QWidget* panel) {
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
    add(principal, "mnVerMapas", QStringLiteral("Ver Mapas"), false);
    add(principal, "mnPesos", QStringLiteral("Ver Pesos e Medidas"), false);
    principal->addSeparator();
    QAction* sair = add(principal, "mnSair", QStringLiteral("Sair"));
    connect(sair, &QAction::triggered, this, &QWidget::close);

    QMenu* ferramentas = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    ferramentas->setObjectName("mnFerramentas");
    add(ferramentas, "mnOuvir", QStringLiteral("Ouvir Capítulo"), false);
    connect(add(ferramentas, "mnMarcado", QStringLiteral("Marcador")), &QAction::triggered, this, &MainWindow::markingOn);
    add(ferramentas, "mnImprimir", QStringLiteral("Imprimir"), false)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    add(ferramentas, "mnExportar", QStringLiteral("Exportar"), false);

    exibir_ = menuBar()->addMenu(QStringLiteral("&Exibir"));
    exibir_->setObjectName("mnExibir");
    const std::pair<int, const char*> items[] = {{0, "Barra de Ferramentas"}, {1, "Barra de Status"}, {3, "Livros"},
                                                 {4, "Dicionário Bíblico"}};
    for (auto [i, text] : items) {
        mnuView_[i] = add(exibir_, qPrintable(QStringLiteral("mnuView%1").arg(i)), QString::fromUtf8(text));
        mnuView_[i]->setCheckable(true);
        mnuView_[i]->setChecked(i != 4);
        connect(mnuView_[i], &QAction::triggered, this, [this, i = i] { mnuView_Click(i); });
    }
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
    connect(janelas_, &QMenu::aboutToShow, this, &MainWindow::fillWindowsMenu);

    QMenu* opcoes = menuBar()->addMenu(QStringLiteral("&Opções"));
    opcoes->setObjectName("mnOpcoes");
    add(opcoes, "mnConfig", QStringLiteral("Configurações"), false);
    add(opcoes, "mnDica", QStringLiteral("Exibir Dica"), false);

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    ajuda->setObjectName("mnAjudaMenu");
    connect(add(ajuda, "mnSuporte", QStringLiteral("Suporte On-Line")), &QAction::triggered, this,
            [this] { openWebPage(QStringLiteral("htm/suporte.htm")); });
    connect(add(ajuda, "mnAtualizacoes", QStringLiteral("Verificar Atualizações")), &QAction::triggered, this,
            [this] { openWebPage(QString()); });
    QAction* help = add(ajuda, "mnAjuda", QStringLiteral("Ajuda"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    connect(help, &QAction::triggered, this, [this] { openWebPage(QStringLiteral("orvalen/ajuda.htm")); });
    ajuda->addSeparator();
    connect(add(ajuda, "mnSobre", QStringLiteral("Sobre...")), &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::fillWindowsMenu() {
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
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (w) mdi_->setActiveSubWindow(w);
        });
    }
    if (windows.isEmpty()) janelas_->addAction(QStringLiteral("Nenhuma janela aberta"))->setEnabled(false);
}

void MainWindow::mnuView_Click(int index) {
    // The action has already toggled its check mark.
    if (index == 0 || index == 1 || index == 3) picTools_[index]->setVisible(mnuView_[index]->isChecked());
    if (index == 6) tabs_->setTabsBelow(mnuView_[6]->isChecked());
    if (index == 4) setDictionaryWidth(mnuView_[4]->isChecked() ? 3100 : 50);
    cTamanho();
}

void MainWindow::DefinirComoPadrao() {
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
    QDesktopServices::openUrl(QUrl(kVendorSite + path));
}

// ---- context menu ------------------------------------------------------------

void MainWindow::buildPopup() {
    auto* menu = new QMenu(this);
    menu->setObjectName("mMenu");
    popup_.mMenu = menu;
    auto add = [menu](const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    popup_.Mpesquisar = add("Mpesquisar", QStringLiteral("Pesquisar "));
    menu->addSeparator();
    popup_.mMarcar = add("mMarcar", QStringLiteral("Marcar versículo"));
    popup_.mLimpar = add("mLimpar", QStringLiteral("Limpar marca do versículo"));
    popup_.DicShow = add("DicShow", QStringLiteral("Exibir Dicionário Bíblico"));
    menu->addSeparator();
    popup_.mCapitulo = add("mCapitulo", QStringLiteral("Ouvir este capítulo"));
    popup_.mVoice = add("mVoice", QStringLiteral("Ouvir este  versículo"));
    popup_.mExecutar = add("mExecutar", QStringLiteral("Executar"));
    popup_.mPausa = add("mPausa", QStringLiteral("Pausa"));
    popup_.mParar = add("mParar", QStringLiteral("Parar"));
    for (QAction* a : {popup_.mExecutar, popup_.mPausa, popup_.mParar}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    menu->addSeparator();
    popup_.mCor = add("mCor", QStringLiteral("Configurações da Bíblia"));
    popup_.mCapitulo->setEnabled(available(Tool::Speech));
    popup_.mCor->setEnabled(available(Tool::Settings));
    connect(popup_.DicShow, &QAction::triggered, this, [this] {
        showDictionary(popup_.DicShow->text() != QStringLiteral("Ocultar Dicionário Bíblico"));
    });
    connect(popup_.mParar, &QAction::triggered, this, &MainWindow::mParar_Click);
    connect(popup_.Mpesquisar, &QAction::triggered, this, &MainWindow::searchPointedWord);
    connect(popup_.mMarcar, &QAction::triggered, this, &MainWindow::markPointedLine);
    connect(popup_.mLimpar, &QAction::triggered, this, &MainWindow::unmarkPointedLine);
}

// ---- about box -----------------------------------------------------------------

void MainWindow::showAbout() {
    QDialog box(this, Qt::Dialog | Qt::FramelessWindowHint);
    box.setObjectName("frmAbout");
    box.setWindowTitle(QStringLiteral("Sobre o Orvalen"));
    box.setFixedSize(px(7230), px(4485));
    auto* picture = new Picture("PicAbout", ":/art/about.svg", &box);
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
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.exec();
}
