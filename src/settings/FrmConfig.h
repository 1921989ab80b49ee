#pragma once
// The settings dialog "Configuracões da Orvalen": six colour boxes, the
// font size with its two arrows, the four voices, and the buttons
// "Definir como padrão", "Limpar todas as marcas da Bíblia", "Cancelar" and
// "Aplicar". Its controls hold the settings while the program runs.
// Colour and size changes show at once in the active chapter window.

#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>
#include <array>
#include <cstdint>

#include "settings/SettingsFile.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace settings {

class SettingsDialogs;

// A colour box: borderless, filled with its colour; a click, Space or Enter
// opens the colour picker.
class ColourBox : public QWidget {
    Q_OBJECT
public:
    ColourBox(const char* name, const QString& caption, QWidget* parent);
    void setColour(uint32_t colour);
    uint32_t colour() const { return colour_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    uint32_t colour_ = 0;
    bool pressed_ = false;
};

// One arrow of the font-size box. The arrow itself is part of the dialog's
// background picture; the button shows where the keyboard is and the press.
class ArrowButton : public QAbstractButton {
    Q_OBJECT
public:
    ArrowButton(const char* name, const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class FrmConfig : public QDialog {
    Q_OBJECT
public:
    FrmConfig(SettingsDialogs& owner, QWidget* parent);

    // The load that follows the voice part: the factory size and colours,
    // the settings of the file, then the current settings from the controls.
    void load();

    // The controls' values, and the controls set from values. Selecting
    // another voice option from here applies its preset.
    Settings values() const;
    void setValues(const Settings& s);
    // Reads Settings.ini into the controls; false when it was missing or not
    // read whole. Saves the controls into it; false when it could not be.
    bool GetSettings();
    bool SaveSettings();
    // The controls' settings become the current ones.
    void copyToCurrentSettings();
    // Applies the current settings: the active colours and size, the boxes,
    // the active chapter window (loaded again).
    void SetCorAtual();

    // Reading aloud impossible: the voices are disabled and "Instalar
    // Componente" is offered.
    void setVoiceAvailable(bool available);
    // The selected voice preset ("Roberto" ... "Carol"), or empty for none.
    QString chosenPreset() const;
    bool tipSwitchedOff() const;
    void setTipSwitchedOff(bool off);

    // The controls.
    ColourBox* pCorMarcador;
    ColourBox* pCorTexto;
    ColourBox* pCorFundo;
    ColourBox* pCorNumeracao;
    ColourBox* pCorLinks;
    ColourBox* pCorChave;
    ArrowButton* PicVol;
    QLineEdit* TxtTamanho;
    ArrowButton* PicAv;
    QRadioButton* OptRoberto;
    QRadioButton* OptAngela;
    QRadioButton* OptMauricio;
    QRadioButton* OptCarol;
    QPushButton* CmdInstalar;
    QPushButton* CmdDefinir;
    QPushButton* Command1;
    QPushButton* CmdCancelar;
    QPushButton* Cmdaplicar;
    QCheckBox* cDica;
    QComboBox* CmbVoice;

    // The buttons' work.
    void Cmdaplicar_Click();
    void CmdCancelar_Click();
    void CmdDefinir_Click();
    void Command1_Click();
    void PicAv_Click();
    void PicVol_Click();
    void colourBox_Click(ColourBox* box);

signals:
    // A voice option was chosen, by the user or by the settings read: its preset.
    void presetChosen(const QString& preset);
    // "Instalar Componente" was pressed.
    void installRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QRadioButton*, kVoiceCount> voices() const;
    void selectVoice(int voice);
    int selectedVoice() const;
    void previewFontSize();
    void reloadIfChapter();

    SettingsDialogs& owner_;
    QButtonGroup* voiceGroup_;
    QPixmap monitor_, voice_;  // the pictures of the background, drawn once
    // While the current settings are applied, the size box's change shows nothing of its own.
    bool applying_ = false;
};

}  // namespace settings
