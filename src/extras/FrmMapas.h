#pragma once
// The map window: one of the twelve Bible maps, chosen from a list or
// stepped through with "Voltar" and "Avançar", in the view `Mapas`.

#include <QMdiSubWindow>
#include <cstdint>

class MapView;
class QComboBox;
class QLabel;
class QPushButton;

class FrmMapas : public QMdiSubWindow {
    Q_OBJECT
public:
    // `dataDir`: the program's folder, where map1.jpg ... map12.jpg are.
    // `barLabelColour`: the colour of the bar's label, 0x00BBGGRR.
    FrmMapas(const QString& dataDir, uint32_t barLabelColour, QWidget* parent = nullptr);

    // The window became the active one: the first map is selected and shown.
    void Form_Activate();
    // Shows the picture file in the view; a file that cannot be read
    // leaves the view empty.
    void CarregaMapa(const QString& mapa);
    // The picture file of the map at `index` in the program's folder.
    QString mapPath(int index) const;

    void CmdAvancar_Click();
    void CmdVoltar_Click();

    // The view that holds the picture: what printing and exporting take.
    MapView* Mapas() const { return mapas_; }
    QComboBox* CmdMapas() const { return cmdMapas_; }
    QPushButton* CmdVoltar() const { return cmdVoltar_; }
    QPushButton* CmdAvancar() const { return cmdAvancar_; }
    QLabel* Label1() const { return label1_; }
    QLabel* LblDica() const { return lblDica_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Selecting a map, by the user or by the program.
    void selectMap(int index);
    void onMapSelected();
    void updateHint();

    QString dataDir_;
    QWidget* picfundo_ = nullptr;
    QWidget* picBarPesq_ = nullptr;
    MapView* mapas_ = nullptr;
    QLabel* label1_ = nullptr;
    QComboBox* cmdMapas_ = nullptr;
    QPushButton* cmdVoltar_ = nullptr;
    QPushButton* cmdAvancar_ = nullptr;
    QLabel* lblDica_ = nullptr;
};
