/*
 * Holds the update prompt and the routine behind its "Sim" button. `instalarComponente` turns the
 * platform's version report into an `extras::WindowsVersion`, lets `PegaVersao` update a copy of
 * the stored address, and writes the copy back. It then opens that address, or the local voice
 * page when the address is empty. The dialog keeps a reference to the caller's address, so what
 * one prompt chooses stays for the next.
 */
#include "extras/FrmComponente.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "extras/ComponentUpdate.h"
#include "extras/Pages.h"
#include "platform/Twips.h"
#include "platform/WindowsVersion.h"

namespace extras {

bool instalarComponente(QString& UpdateAddress, const QString& dataDir, QWidget* parent) {
    std::optional<WindowsVersion> version;
    if (const auto info = queryWindowsVersion())
        version = WindowsVersion{info->platformId, info->major,       info->minor,
                                 info->servicePack, info->productType, info->suiteMask};
    std::string address = UpdateAddress.toStdString();
    PegaVersao(version, address);
    UpdateAddress = QString::fromStdString(address);
    // `PegaVersao` leaves the address unchanged when nothing suits. An earlier non-empty address
    // is therefore opened again, and only an empty one falls back to the local page.
    if (!UpdateAddress.isEmpty()) return openPage(QUrl(UpdateAddress), parent);
    // No download suits this system: the voice comes from its own packages.
    return openLocalPage(dataDir, kPaginaDaVoz, parent);
}

}  // namespace extras

namespace {

// MS Sans Serif where it exists; the metrics of Arial elsewhere.
QFont dialogFont(qreal points, bool bold) {
    QFont f;
    // The families are tried in the order listed, so the first one installed is used.
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* centredLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, const QRect& place,
                     const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    // Never cut: a wider font than planned takes the room it needs, centred on the same spot.
    const int need = l->sizeHint().width();
    QRect r = place;
    // Example: place width 100 and need 105 give (5+1)/2 = 3 on each side, a width of 106 on the
    // same centre. A need of 104 gives 2 on each side, a width of 104.
    if (need > r.width()) r.adjust(-(need - r.width() + 1) / 2, 0, (need - r.width() + 1) / 2, 0);
    // The height only grows, up to the font's own line height.
    r.setHeight(std::max(r.height(), l->sizeHint().height()));
    l->setGeometry(r);
    return l;
}

}  // namespace

FrmComponente::FrmComponente(QString& UpdateAddress, const QString& dataDir, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      updateAddress_(UpdateAddress),
      dataDir_(dataDir) {
    setObjectName("FrmComponente");
    setWindowTitle(QStringLiteral("Instalar Coponente "));
    setModal(true);
    setFixedSize(px(6855), px(1920));

    label2_ = centredLabel(this, "Label2", QStringLiteral("Atenção: "), dialogFont(12, true), pxRect(570, 135, 5595, 345),
                           Qt::red);
    label1_ = centredLabel(this, "Label1",
                           QStringLiteral("Para usar este recurso é preciso instalar o Update da Orvalen."),
                           dialogFont(9.75, false), pxRect(255, 570, 6300, 300), Qt::black);
    label3_ = centredLabel(this, "Label3", QStringLiteral("Deseja fazer o download do Update agora?"),
                           dialogFont(9.75, false), pxRect(600, 900, 5595, 270), Qt::black);

    cmdNao_ = new QPushButton(QStringLiteral("Não"), this);
    cmdNao_->setObjectName("CmdNao");
    cmdNao_->setGeometry(pxRect(1680, 1455, 1395, 345));
    cmdSim_ = new QPushButton(QStringLiteral("Sim"), this);
    cmdSim_->setObjectName("CmdSim");
    cmdSim_->setGeometry(pxRect(3675, 1455, 1395, 345));
    cmdSim_->setDefault(true);
    setTabOrder(cmdNao_, cmdSim_);

    connect(cmdNao_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSim_, &QPushButton::clicked, this, &FrmComponente::CmdSim_Click);
}

void FrmComponente::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The centring and the `loaded` signal happen on the first show only. Later shows keep the
    // position the user left.
    if (loaded_) return;
    loaded_ = true;
    // Centred on the screen.
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    emit loaded();
}

void FrmComponente::CmdSim_Click() {
    // The result is discarded and the dialog stays open. Only "Não" or the close button end it.
    extras::instalarComponente(updateAddress_, dataDir_, this);
}
