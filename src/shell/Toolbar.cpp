/*
 * Builds the top toolbar in layers: a background picture paints every button's drawing,
 * ImageButtons over those drawings take presses and show a hover look, hidden overlays carry
 * disabled or active looks, and strips over the gaps clear hover. MouseOverB shows one button's
 * hover look and clears the others. MouseFormB clears them all, on strips, backdrop moves and
 * leaving. The window wires Cap, the chapter combo, and PicF, an off-screen focus holder.
 */
#include "shell/Toolbar.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include "platform/Artwork.h"
#include "platform/ImageButton.h"
#include "platform/Panels.h"
#include "platform/Twips.h"

namespace {

// The toolbar's background picture, with the drawings of all its buttons.
class ToolbarPicture : public QWidget {
public:
    // place is in pixels, from pxRect, and doubles as the size the artwork is rendered at.
    struct Drawing {
        QRect place;
        QString resource;
    };
    explicit ToolbarPicture(QWidget* parent) : QWidget(parent) { setObjectName("PictopMenu"); }
    void add(const QRect& place, const QString& resource) { drawings_.push_back({place, resource}); }

protected:
    // Paints the backdrop, a one-pixel rule along the bottom row, then every button's drawing,
    // rendered anew at its place size and the screen's pixel ratio.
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

}  // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
    setObjectName("PicTools0");
    auto* picture = new ToolbarPicture(this);
    pictopMenu_ = picture;
    // The picture's width is fixed rather than following the toolbar's.
    picture->setGeometry(pxRect(0, 0, 30000, 930));

    // Thin strips over the gaps between the buttons clear the hover pictures.
    // They lie under the buttons, so that a press on a button's caption,
    // where a strip runs along the bottom, reaches the button.
    const QRect strips[8] = {pxRect(2550, 30, 195, 900), pxRect(3705, 0, 180, 900), pxRect(4920, 0, 195, 900),
                             pxRect(6120, 0, 195, 900),  pxRect(7290, 0, 195, 900), pxRect(8475, 0, 195, 900),
                             pxRect(15, 15, 9840, 90),   pxRect(0, 720, 9840, 180)};
    // Each strip, including the two long ones along the top and bottom edges, clears every hover
    // look when it reports hovered.
    for (int i = 0; i < 8; ++i) {
        auto* strip = new ImageButton(QStringLiteral("mMouseUp%1").arg(i), this);
        strip->setGeometry(strips[i]);
        strip->setCursor(Qt::ArrowCursor);
        connect(strip, &ImageButton::hovered, this, &Toolbar::MouseFormB);
    }
    // Spec's button points at the member to fill, so the loop below sets CmdNovo and the rest.
    struct Spec {
        ImageButton** button;
        const char* name;
        const char* resource;
        QRect place;
        const char* accessible;
    };
    const Spec buttons[] = {
        {&CmdNovo, "CmdNovo", ":/art/tb_novo.svg", pxRect(165, 60, 1140, 780), "Abrir novo estudo"},
        {&CmdBusca, "CmdBusca", ":/art/tb_busca.svg", pxRect(1485, 60, 1140, 780), "Abrir nova pesquisa"},
        {&CmdMapas, "CmdMapas", ":/art/tb_mapas.svg", pxRect(2655, 60, 1140, 780), "Ver mapas"},
        {&CmdPesos, "CmdPesos", ":/art/tb_pesos.svg", pxRect(3810, 60, 1140, 780), "Ver pesos e medidas"},
        {&CmdImprimir, "CmdImprimir", ":/art/tb_imprimir.svg", pxRect(5070, 60, 1140, 780), "Imprimir"},
        {&CmdSalvar, "CmdSalvar", ":/art/tb_salvar.svg", pxRect(6225, 60, 1140, 780), "Exportar"},
        {&CmdOuvir, "CmdOuvir", ":/art/tb_ouvir.svg", pxRect(7425, 60, 1140, 780), "Ouvir capítulo"},
        {&CmdMarcador, "CmdMarcador", ":/art/tb_marcador.svg", pxRect(8595, 60, 1140, 780), "Marcador"},
        {&CmdVoltar, "CmdVoltar", ":/art/tb_voltar.svg", pxRect(9960, 75, 570, 690), "Capítulo anterior"},
        {&CmdAvancar, "CmdAvancar", ":/art/tb_avancar.svg", pxRect(11250, 75, 570, 690), "Próximo capítulo"},
    };
    const qreal dpr = devicePixelRatioF();
    for (const Spec& s : buttons) {
        // The drawing goes into the shared picture, so the button's own picture is left for its
        // hover look.
        picture->add(s.place, s.resource);
        auto* b = new ImageButton(s.name, this);
        b->setGeometry(s.place);
        b->setAccessibleName(QString::fromUtf8(s.accessible));
        b->setToolTip(QString::fromUtf8(s.accessible));
        *s.button = b;
        tools_.push_back(b);
        // The hover look is rendered once here, at the pixel ratio of construction time, and
        // captured by value in the lambda.
        const QPixmap hover = artwork::buttonLook(s.resource, s.place, artwork::Look::Hover, dpr);
        // Voltar and Avancar get no hover look, and MouseFormB leaves them out as well.
        if (b != CmdVoltar && b != CmdAvancar) connect(b, &ImageButton::hovered, this, [this, b, hover] { MouseOverB(b, hover); });
    }

    // Each overlay copies the geometry and accessible name of the button it covers, gets a fixed
    // look and starts hidden; only disabled looks keep the arrow cursor.
    auto overlay = [&](ImageButton** o, const char* name, ImageButton* over, const char* resource, artwork::Look look) {
        *o = new ImageButton(name, this);
        (*o)->setGeometry(over->geometry());
        (*o)->setPicture(artwork::buttonLook(resource, over->geometry(), look, dpr));
        (*o)->setCursor(look == artwork::Look::Disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
        (*o)->setAccessibleName(over->accessibleName());
        (*o)->hide();
    };
    overlay(&dOuvir, "dOuvir", CmdOuvir, ":/art/tb_ouvir.svg", artwork::Look::Disabled);
    overlay(&dMarca, "dMarca", CmdMarcador, ":/art/tb_marcador.svg", artwork::Look::Disabled);
    overlay(&SEsq, "SEsq", CmdVoltar, ":/art/tb_voltar.svg", artwork::Look::Disabled);
    overlay(&SDir, "SDir", CmdAvancar, ":/art/tb_avancar.svg", artwork::Look::Disabled);
    overlay(&OuvirM, "OuvirM", CmdOuvir, ":/art/tb_ouvir.svg", artwork::Look::Active);
    overlay(&MarcadorM, "MarcadorM", CmdMarcador, ":/art/tb_marcador.svg", artwork::Look::Active);

    picture->setMouseTracking(true);
    picture->installEventFilter(this);

    Cap = new QComboBox(this);
    Cap->setObjectName("Cap");
    Cap->setAccessibleName(QStringLiteral("Capítulo"));
    Cap->setToolTip(QStringLiteral("Capítulo"));
    Cap->setEditable(false);
    Cap->setFont(arial(8.25, true));
    Cap->setGeometry(px(10530), px(165), px(690) + 2, px(330) + 2);
    Cap->setMaxVisibleItems(20);
    Cap->raise();
    // Raising the combo and the overlays keeps them above the strips and buttons created before
    // them.
    for (ImageButton* o : {dOuvir, dMarca, SEsq, SDir, OuvirM, MarcadorM}) o->raise();

    // An off-screen 10-by-10 widget that can hold the focus; the books panel gets it as its focus
    // sink.
    PicF = new QWidget(this);
    PicF->setObjectName("PicF");
    PicF->setFocusPolicy(Qt::ClickFocus);  // given the focus by the program, never by Tab
    PicF->setGeometry(-px(2000), 0, 10, 10);
}

// The CurA label is made on the first call and reused afterwards, found among direct children by
// name; it only holds the pixmap.
void Toolbar::setMarkerPicture(const QPixmap& picture) {
    // CurA: the hidden picture of the marker pointer.
    auto* curA = findChild<QLabel*>("CurA", Qt::FindDirectChildrenOnly);
    if (!curA) {
        curA = new QLabel(this);
        curA->setObjectName("CurA");
        curA->hide();
    }
    curA->setPixmap(picture);
}

void Toolbar::MouseOverB(ImageButton* button, const QPixmap& hover) {
    // A disabled button shows no hover and leaves the others as they are.
    if (!button->isEnabled()) return;
    // One button looks pointed at, however fast the pointer crossed the gaps.
    for (ImageButton* other : tools_)
        if (other != button && other->isEnabled()) other->setPicture(QPixmap());
    button->setPicture(hover);
}

void Toolbar::MouseFormB() {
    // Clears the hover look of each enabled main button; disabled ones keep whatever picture they
    // hold.
    for (ImageButton* b : {CmdBusca, CmdImprimir, CmdMapas, CmdMarcador, CmdNovo, CmdPesos, CmdSalvar, CmdOuvir})
        if (b->isEnabled()) b->setPicture(QPixmap());
}

// Returns false so the picture still receives the move; a move over the bare backdrop, not over a
// button, clears the hover looks.
bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pictopMenu_ && event->type() == QEvent::MouseMove) MouseFormB();
    return false;
}

// Leaving the toolbar clears any hover look still showing.
void Toolbar::leaveEvent(QEvent*) {
    MouseFormB();
}
