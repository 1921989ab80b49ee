/*
 * Draws a colour palette once into a shared picture and lets the user pick a colour from it with
 * the mouse or the keyboard. PaletteArea shows the picture and turns a screen point into the
 * picture's colour as 0x00BBGGRR, with 0 standing for no colour; it forwards presses and moves to
 * FrmColor, which keeps the selected colour and the last allowed pointer position. Two
 * ColourSwatch boxes, children of the palette area placed over the framed squares of the picture,
 * show the colour under the pointer and the selected one. OK copies the selected colour into
 * picked_, which PickColour returns after the modal run.
 */
#include "settings/FrmColor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/Artwork.h"
#include "platform/Colors.h"
#include "platform/Panels.h"
#include "platform/Twips.h"
#include "settings/SettingsFile.h"
#include "settings/SystemColours.h"

namespace settings {

namespace {

// Shift with an arrow key moves the keyboard point by one band height.
constexpr int kBandHeight = 8;
constexpr int kBlackHeight = 10;

// One band: its hues run from left to right at a saturation and a value;
// a grey band runs from one grey to another.
struct Band {
    double saturation;
    double value;
    // greyFrom stays -1 for a hue band; a value of 0 or more makes bandColour draw a grey ramp
    // instead of hues.
    double greyFrom = -1, greyTo = -1;
};

// From the top: bright hues, pastel to full; then deeper; then muted tones;
// then greys. The black band follows, then two bands of earth tones.
std::vector<Band> bandsAbove() {
    std::vector<Band> out;
    // Saturation 0.2 up to 1.0 in steps of 0.1, all at full value.
    for (int i = 0; i < 9; ++i) out.push_back({0.2 + 0.1 * i, 1.0});
    // Full saturation, value 0.9 down to 0.375 in steps of 0.075.
    for (int i = 0; i < 8; ++i) out.push_back({1.0, 0.9 - 0.075 * i});
    // Saturation 0.4, value 0.95 down to 0.47 in steps of 0.12.
    for (int i = 0; i < 5; ++i) out.push_back({0.4, 0.95 - 0.12 * i});
    // Three grey ramps, each running from lighter at the left to darker at the right; with them
    // there are 25 bands above the black one.
    out.push_back({0, 0, 1.0, 0.67});
    out.push_back({0, 0, 0.66, 0.35});
    out.push_back({0, 0, 0.34, 0.08});
    return out;
}

// Drawn below the black band; their count also enters the height in paletteBands.
std::vector<Band> bandsBelow() { return {{0.55, 0.55}, {0.3, 0.78}}; }

// The preview boxes inside the palette area, and their frames in the picture.
const QRect kOverBox(240, 24, 58, 39);
// Both boxes are in the palette area's pixels, which are the picture's pixels since the area draws
// the picture at its own origin; the swatches are given the same rectangles, so they sit inside
// the frames drawn here.
const QRect kSelectedBox(240, 66, 58, 39);

QColor bandColour(const Band& b, int x, int width) {
    // t runs from 0 at the left column to 1 at the right; across the 214-pixel width, x = 107
    // gives 107 / 213 ≈ 0.502. A width of 1 keeps t at 0 instead of dividing by zero.
    const double t = width > 1 ? double(x) / (width - 1) : 0;
    if (b.greyFrom >= 0) {
        // A linear blend rounded to the nearest grey level: the first ramp goes from 255 at x = 0
        // to int(255 × 0.67 + 0.5) = 171 at the right.
        const int g = int(255 * (b.greyFrom + (b.greyTo - b.greyFrom) * t) + 0.5);
        return QColor(g, g, g);
    }
    // The hue is held at 0.999 at most, so the right end stays just short of a full turn of the
    // hue circle.
    return QColor::fromHsvF(float(std::min(t, 0.999)), float(b.saturation), float(b.value));
}

QImage paintPalette() {
    // White background; outside the bands and frames the picture reads back as white in colourAt.
    QImage img(443, 314, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRect bands = paletteBands();
    int y = bands.top();
    auto fillBand = [&](const Band& b, int height) {
        for (int x = 0; x < bands.width(); ++x) {
            const QRgb c = bandColour(b, x, bands.width()).rgb();
            for (int dy = 0; dy < height; ++dy) img.setPixel(bands.left() + x, y + dy, c);
        }
        y += height;
    };
    // Bands are stacked from the top of paletteBands downward and y carries on through the black
    // band into the lower bands, so the order here must match paletteBlackBand.
    for (const Band& b : bandsAbove()) fillBand(b, kBandHeight);
    for (int dy = 0; dy < kBlackHeight; ++dy)
        for (int x = 0; x < bands.width(); ++x) img.setPixel(bands.left() + x, y + dy, qRgb(0, 0, 0));
    y += kBlackHeight;
    for (const Band& b : bandsBelow()) fillBand(b, kBandHeight);

    QPainter p(&img);
    // The frames: a soft one around a sharp one.
    p.setPen(QColor(0xd5, 0xde, 0xec));
    // Frames three pixels and one pixel outside the bands; the smaller right and bottom offsets
    // make up for drawRect drawing those edges one pixel further out.
    p.drawRect(bands.adjusted(-3, -3, 2, 2));
    p.setPen(QColor(0x87, 0x97, 0xb5));
    p.drawRect(bands.adjusted(-1, -1, 0, 0));
    for (const QRect& box : {kOverBox, kSelectedBox}) {
        p.setPen(QColor(0x87, 0x97, 0xb5));
        p.drawRect(box.adjusted(-2, -2, 1, 1));
    }
    p.setPen(QColor(0xd5, 0xde, 0xec));
    // One soft frame around both preview boxes together.
    p.drawRect(QRect(kOverBox.topLeft() - QPoint(4, 4), kSelectedBox.bottomRight() + QPoint(3, 3)));
    // What the two boxes show, and how to pick.
    p.setPen(QColor(0x3b, 0x41, 0x50));
    p.setFont(arial(8.25));
    p.drawText(QRect(306, kOverBox.top(), 76, kOverBox.height()), Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Sob o ponteiro"));
    p.drawText(QRect(306, kSelectedBox.top(), 76, kSelectedBox.height()), Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Escolhida"));
    p.setPen(QColor(0x55, 0x5f, 0x73));
    p.drawText(QRect(240, 122, 136, 120), Qt::TextWordWrap,
               QStringLiteral("Pressione o botão do mouse sobre as cores e arraste até a cor desejada.\n\n"
                              "Pelo teclado: as setas percorrem as cores e a barra de espaço escolhe."));
    return img;
}

}  // namespace

QRect paletteBands() {
    // 25 bands above and 2 below at 8 pixels each, plus the 10-pixel black band: 226 pixels high,
    // 214 wide, from (14, 16).
    const int height = int(bandsAbove().size() + bandsBelow().size()) * kBandHeight + kBlackHeight;
    return QRect(14, 16, 214, height);
}

QRect paletteBlackBand() {
    const QRect bands = paletteBands();
    // Starts below the 25 upper bands: 16 + 25 × 8 = 216, and is 10 pixels high.
    return QRect(bands.left(), bands.top() + int(bandsAbove().size()) * kBandHeight, bands.width(), kBlackHeight);
}

const QImage& palettePicture() {
    // Painted on the first call only and shared by every later caller.
    static const QImage picture = paintPalette();
    return picture;
}

// ---- ColourSwatch ------------------------------------------------------------

ColourSwatch::ColourSwatch(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // Presses over a swatch fall through to the palette area beneath, which then reads the picture
    // at that point.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColourSwatch::setColour(uint32_t colour) {
    // Skipping an unchanged colour avoids a repaint on every pointer move.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), screenColour(colour_));
}

// ---- PaletteArea -------------------------------------------------------------

PaletteArea::PaletteArea(FrmColor& picker) : QWidget(&picker), picker_(picker) {
    setObjectName("pctCircle");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Cores"));
    // keyboard_ starts at the centre of the bands, (120, 128) by QRect::center.
    keyboard_ = paletteBands().center();
}

uint32_t PaletteArea::colourAt(QPoint global) const {
    const QPoint p = mapFromGlobal(global);
    const QImage& img = palettePicture();
    // Points outside the widget or the picture give 0, the value that pressed, pointerMoved and
    // the space key refuse to select.
    if (!rect().contains(p) || !img.rect().contains(p)) return 0;
    return bgrFromColor(QColor(img.pixel(p)));
}

void PaletteArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, palettePicture());
    if (hasFocus()) {
        // Where the keyboard points: a small ring in black and white.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 3));
        // The ring is centred on the middle of the keyboard pixel rather than its corner.
        p.drawEllipse(QPointF(keyboard_) + QPointF(0.5, 0.5), 4.5, 4.5);
        p.setPen(QPen(Qt::black, 1.2));
        p.drawEllipse(QPointF(keyboard_) + QPointF(0.5, 0.5), 4.5, 4.5);
    }
}

void PaletteArea::mousePressEvent(QMouseEvent* e) {
    // The dropper cursor is rendered once, at the screen's pixel ratio, with its hot spot at the
    // centre of the 32 × 32 image; it stays until the button is released.
    static const QCursor pointer(
        artwork::render(QStringLiteral(":/art/cur_conta_gotas.svg"), QSize(32, 32), qGuiApp->devicePixelRatio()), 16, 16);
    setCursor(pointer);
    // Screen coordinates are passed so FrmColor can hand them to colourAt and later to
    // QCursor::setPos.
    picker_.pressed(e->globalPosition().toPoint(), e->button());
}

void PaletteArea::mouseMoveEvent(QMouseEvent* e) {
    picker_.pointerMoved(e->globalPosition().toPoint(), e->buttons());
}

void PaletteArea::mouseReleaseEvent(QMouseEvent*) {
    setCursor(Qt::ArrowCursor);
}

void PaletteArea::keyPressEvent(QKeyEvent* e) {
    // Shift moves by a whole band height, 8 pixels; plain arrows move by one.
    const int step = e->modifiers() & Qt::ShiftModifier ? kBandHeight : 1;
    QPoint d;
    switch (e->key()) {
    case Qt::Key_Left: d = {-step, 0}; break;
    case Qt::Key_Right: d = {step, 0}; break;
    case Qt::Key_Up: d = {0, -step}; break;
    case Qt::Key_Down: d = {0, step}; break;
    case Qt::Key_Space: {
        // Maps the keyboard point to the screen and back through colourAt, the same lookup the
        // mouse uses.
        const uint32_t c = colourAt(mapToGlobal(keyboard_));
        picker_.over_->setColour(c);
        // A 0 colour is shown under the pointer but never selected, as with the mouse.
        if (c != 0) picker_.selected_->setColour(c);
        return;
    }
    default: QWidget::keyPressEvent(e); return;
    }
    const QRect bands = paletteBands();
    // The point stays within the bands, so keys never move it onto the frames or the preview
    // boxes.
    keyboard_.setX(std::clamp(keyboard_.x() + d.x(), bands.left(), bands.right()));
    keyboard_.setY(std::clamp(keyboard_.y() + d.y(), bands.top(), bands.bottom()));
    picker_.over_->setColour(colourAt(mapToGlobal(keyboard_)));
    update();
}

void PaletteArea::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // Repaints to show or hide the keyboard ring.
    update();
}

void PaletteArea::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

// ---- FrmColor ------------------------------------------------------------------

namespace {

// "OK" also takes any character typed while it has the focus.
class OkButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Any printable character without Ctrl or Alt clicks OK; other keys, such as Tab or Escape,
    // keep their usual handling.
    void keyPressEvent(QKeyEvent* e) override {
        const QString text = e->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

}  // namespace

FrmColor::FrmColor(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmColor");
    setWindowTitle(QStringLiteral("Orvalen - Colors"));
    setFixedSize(px(6240), px(4365));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    pctCircle_ = new PaletteArea(*this);
    // Placed at (-8, -10), so the picture starts that far up and left of the dialog's origin; the
    // swatches inside use the picture's own coordinates.
    pctCircle_->setGeometry(-8, -10, 382, 324);
    over_ = new ColourSwatch("pctColorOver", pctCircle_);
    over_->setGeometry(kOverBox);
    selected_ = new ColourSwatch("pctColorSelected", pctCircle_);
    selected_->setGeometry(kSelectedBox);
    // Both start with the system's window colour, kept as that reference.
    over_->setColour(kSystemWindowColour);
    selected_->setColour(kSystemWindowColour);

    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName("CmdCancelar");
    cancel_->setGeometry(pxRect(3465, 3870, 1230, 330));
    ok_ = new OkButton(QStringLiteral("OK"), this);
    ok_->setObjectName("sbOK");
    ok_->setGeometry(pxRect(4815, 3870, 1230, 330));
    ok_->setDefault(true);
    for (QPushButton* b : {ok_, cancel_}) b->setFont(arial(8.25));
    connect(ok_, &QPushButton::clicked, this, &FrmColor::sbOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Tab goes from the palette to Cancelar and then OK; the palette takes the focus first so the
    // arrow keys work at once.
    setTabOrder(pctCircle_, cancel_);
    setTabOrder(cancel_, ok_);
    pctCircle_->setFocus();

    // Centred on the parent's screen, or on the primary screen when there is no parent.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

uint32_t FrmColor::selectedColour() const { return selected_->colour(); }

void FrmColor::pressed(QPoint global, Qt::MouseButton button) {
    const uint32_t colour = pctCircle_->colourAt(global);
    // Only a left press on a non-zero colour selects it and records the place that a drag may
    // later return to.
    if (button == Qt::LeftButton && colour != 0) {
        selected_->setColour(colour);
        // The pointer may be held back here should the drag reach black.
        old_ = global;
    }
}

void FrmColor::pointerMoved(QPoint global, Qt::MouseButtons buttons) {
    // True only when the left button alone is held; any other set of buttons, or none, counts as
    // no drag.
    const bool leftAlone = buttons == Qt::LeftButton;
    if (!leftAlone) pctCircle_->setCursor(Qt::ArrowCursor);
    const uint32_t colour = pctCircle_->colourAt(global);
    // Without a drag the under-pointer box follows the pointer, 0 included, and the place is
    // recorded; during a drag a non-zero colour is also selected.
    if (colour != 0 || !leftAlone) {
        old_ = global;
        if (leftAlone) selected_->setColour(colour);
        over_->setColour(colour);
        return;
    }
    // Dragging onto black (or off the palette): the pointer stays where the
    // colour was last allowed.
    if (old_) QCursor::setPos(pctCircle_->screen(), *old_);
}

void FrmColor::sbOK_Click() {
    // picked_ is set only here, so closing the window or Cancelar leaves it empty.
    picked_ = selected_->colour();
    accept();
}

std::optional<uint32_t> PickColour(QWidget* parent) {
    FrmColor picker(parent);
    // The result of exec is not used; picked_ alone tells OK apart from the rest.
    picker.exec();
    return picker.pickedColour();
}

}  // namespace settings
