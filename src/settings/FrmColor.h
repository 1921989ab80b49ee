#pragma once
// The colour picker: a palette picture on which the user presses and drags;
// the colour under the pointer becomes the selected colour, black never.
// "OK" hands the selected colour back, "Cancelar" nothing.

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>

class QPushButton;

namespace settings {

// The palette picture (443 x 314): a framed rectangle of thin bands of
// colour, bright hues at the top, then muted tones and greys, a black band
// near the bottom; to its right the two framed squares of the preview boxes.
const QImage& palettePicture();
// Where the bands lie in the picture, and the black band among them.
QRect paletteBands();
QRect paletteBlackBand();

// A plain box filled with a colour (0x00BBGGRR or a system colour).
class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    ColourSwatch(const char* name, QWidget* parent);
    void setColour(uint32_t colour);
    uint32_t colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    uint32_t colour_ = 0;
};

class FrmColor;

// The palette area `pctCircle`.
class PaletteArea : public QWidget {
    Q_OBJECT
public:
    explicit PaletteArea(FrmColor& picker);
    // The colour of the palette picture at a point of the screen; 0 (no
    // colour) where the picture is not.
    uint32_t colourAt(QPoint global) const;
    // Where the keyboard points, in the area's own pixels.
    QPoint keyboardPoint() const { return keyboard_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    FrmColor& picker_;
    QPoint keyboard_;
};

class FrmColor : public QDialog {
    Q_OBJECT
public:
    explicit FrmColor(QWidget* parent = nullptr);

    PaletteArea* pctCircle() const { return pctCircle_; }
    ColourSwatch* pctColorOver() const { return over_; }
    ColourSwatch* pctColorSelected() const { return selected_; }
    QPushButton* sbOK() const { return ok_; }
    QPushButton* CmdCancelar() const { return cancel_; }

    uint32_t selectedColour() const;
    // The colour handed back: the selected one after "OK", nothing otherwise.
    std::optional<uint32_t> pickedColour() const { return picked_; }

    // The last place on the screen where the pointer was allowed to be.
    std::optional<QPoint> oldPosition() const { return old_; }

private:
    friend class PaletteArea;
    void pointerMoved(QPoint global, Qt::MouseButtons buttons);
    void pressed(QPoint global, Qt::MouseButton button);
    void sbOK_Click();

    PaletteArea* pctCircle_;
    ColourSwatch* over_;
    ColourSwatch* selected_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::optional<QPoint> old_;  // OldX, OldY
    std::optional<uint32_t> picked_;
};

// Shows the picker modally; the colour chosen, or nothing when cancelled.
std::optional<uint32_t> PickColour(QWidget* parent);

}  // namespace settings
