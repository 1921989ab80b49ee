#pragma once
// The main window's toolbar: the tool buttons drawn on one picture, their
// hover, disabled and active looks, the chapter list between the two arrows,
// and the hidden pictures and focus sink that live on it.

#include <QPixmap>
#include <QWidget>
#include <vector>

class ImageButton;
class QComboBox;

class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    // Puts the marker pointer's picture into the hidden image CurA.
    void setMarkerPicture(const QPixmap& picture);
    // The hover pictures are cleared (the pointer left the buttons).
    void MouseFormB();

    ImageButton *CmdNovo, *CmdBusca, *CmdMapas, *CmdPesos, *CmdImprimir, *CmdSalvar, *CmdOuvir, *CmdMarcador;
    ImageButton *CmdVoltar, *CmdAvancar;
    // Overlays lying over their buttons: disabled (dOuvir, dMarca, SEsq,
    // SDir) and active (OuvirM, MarcadorM) looks.
    ImageButton *dOuvir, *dMarca, *SEsq, *SDir, *OuvirM, *MarcadorM;
    QComboBox* Cap;
    // Off the visible area: takes the focus away from the book list.
    QWidget* PicF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void MouseOverB(ImageButton* button, const QPixmap& hover);
    std::vector<ImageButton*> tools_;
    QWidget* pictopMenu_;
};
