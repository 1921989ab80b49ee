#pragma once
// The tip dialog "Dica": how the tools are reached (a right click on the
// text), and "Não mostrar essa mensagem novamente.".

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace settings {

class FrmDica : public QDialog {
    Q_OBJECT
public:
    // `tipOff` is the tip flag as the settings hold it; the box shows it ticked for "do not show".
    FrmDica(bool tipOff, QWidget* owner);

    bool tipOff() const;

    QCheckBox* ChkDica;
    QPushButton* CMdOk;

signals:
    // Every click on the box: the flag it now stands for.
    void tipFlagChanged(bool tipOff);

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace settings
