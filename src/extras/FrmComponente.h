#pragma once
// The component-update prompt: reading aloud needs a component that is not
// installed; "Sim" leads the user to it, "Não" closes the prompt.

#include <QDialog>

class QLabel;
class QPushButton;

class FrmComponente : public QDialog {
    Q_OBJECT
public:
    // `UpdateAddress`: the program's address of the last update chosen,
    // kept between prompts. `dataDir`: the program's folder, with its pages.
    FrmComponente(QString& UpdateAddress, const QString& dataDir, QWidget* parent = nullptr);

    // "Sim": the download that suits the system opens in the browser; where
    // there is none (as on every system but the old versions of Windows),
    // the program's page on installing the voice opens instead. The prompt
    // stays open.
    void CmdSim_Click();

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QPushButton* CmdSim() const { return cmdSim_; }
    QPushButton* CmdNao() const { return cmdNao_; }

signals:
    // The prompt is being shown: the toolbar's buttons go back to rest.
    void loaded();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString& updateAddress_;
    QString dataDir_;
    QLabel *label1_, *label2_, *label3_;
    QPushButton *cmdSim_, *cmdNao_;
    bool loaded_ = false;
};

namespace extras {

// "Instalar Componente": runs `PegaVersao` and opens `UpdateAddress`, or,
// without one, the program's page on installing the voice. True when
// something was handed to the system.
bool instalarComponente(QString& UpdateAddress, const QString& dataDir, QWidget* parent);

}  // namespace extras
