/*
 * Builds the map window and drives it through the combo box's current index. `selectMap` sets that
 * index, or reruns `onMapSelected` when it is unchanged. `onMapSelected` sets "Voltar" and
 * "Avançar" from `buttonsForSelection` and loads the index's file into the view. The step buttons
 * move the index by one. Each zoom change of the view refreshes the hint label, and
 * `Form_Activate` starts at the first map.
 */
#include "extras/FrmMapas.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "extras/MapView.h"
#include "extras/Maps.h"
#include "platform/Colors.h"
#include "platform/Panels.h"
#include "platform/Twips.h"

FrmMapas::FrmMapas(const QString& dataDir, uint32_t barLabelColour, QWidget* parent)
    : QMdiSubWindow(parent), dataDir_(dataDir) {
    // Named by the one who opens it.
    picfundo_ = toolWindowBody(this, QStringLiteral("frmMapas"), QStringLiteral("Pesquisa"));

    mapas_ = new MapView(picfundo_);
    mapas_->setObjectName("Mapas");
    mapas_->setAccessibleName(QStringLiteral("Mapa"));
    mapas_->setFrameShape(QFrame::NoFrame);

    // The bar; its upper 345 units lie above the window.
    picBarPesq_ = new QWidget(picfundo_);
    picBarPesq_->setObjectName("PicBarPesq");
    // The bar's children are placed in window units but the bar starts 345 units down, so each y
    // subtracts `top`: the label's 660 becomes 315 inside the bar.
    const int top = px(345);

    label1_ = new QLabel(QStringLiteral("Selecione o mapa:"), picBarPesq_);
    label1_->setObjectName("Label1");
    QFont bold = font();
    bold.setBold(true);
    label1_->setFont(bold);
    label1_->move(px(165), px(660) - top);
    label1_->adjustSize();

    cmdMapas_ = new QComboBox(picBarPesq_);
    cmdMapas_->setObjectName("CmdMapas");
    cmdMapas_->setAccessibleName(QStringLiteral("Mapa a mostrar"));
    cmdMapas_->setEditable(false);
    cmdMapas_->setMaxVisibleItems(extras::kMapCount);
    cmdMapas_->setGeometry(px(135), px(930) - top, px(4785), px(315) + 2);

    cmdVoltar_ = new QPushButton(QStringLiteral("Voltar"), picBarPesq_);
    cmdVoltar_->setObjectName("CmdVoltar");
    cmdVoltar_->setAccessibleName(QStringLiteral("Mapa anterior"));
    cmdVoltar_->setGeometry(px(5055), px(915) - top, px(1095), px(330) + 2);
    cmdVoltar_->setEnabled(false);

    cmdAvancar_ = new QPushButton(QStringLiteral("Avançar"), picBarPesq_);
    cmdAvancar_->setObjectName("CmdAvancar");
    cmdAvancar_->setAccessibleName(QStringLiteral("Próximo mapa"));
    cmdAvancar_->setGeometry(px(6345), px(915) - top, px(1095), px(330) + 2);

    // How to look closer: the view answers clicks, drags and keys.
    lblDica_ = new QLabel(picBarPesq_);
    lblDica_->setObjectName("LblDica");
    lblDica_->move(px(7680), px(975) - top);

    // When the window loads: the label's colour and the twelve titles, with
    // nothing selected yet.
    picBarPesq_->setAttribute(Qt::WA_StyledBackground);
    picBarPesq_->setStyleSheet(
        QStringLiteral("#PicBarPesq { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(208, 226, 252),"
                       " stop:1 rgb(190, 214, 250)); border-bottom: 1px solid rgb(150, 175, 215); }"
                       "#Label1 { color: %1; } #LblDica { color: rgb(60, 70, 90); }")
            .arg(colorFromBgr(barLabelColour).name()));
    // Adding the first item to a non-editable combo box makes it current. The signal is connected
    // only after the list is filled and reset to -1, so filling it loads no map.
    for (int i = 0; i < extras::kMapCount; ++i) {
        const std::string_view title = extras::mapTitle(i);
        cmdMapas_->addItem(QString::fromUtf8(title.data(), qsizetype(title.size())));
    }
    cmdMapas_->setCurrentIndex(-1);

    connect(cmdMapas_, &QComboBox::currentIndexChanged, this, [this](int) { onMapSelected(); });
    connect(cmdAvancar_, &QPushButton::clicked, this, &FrmMapas::CmdAvancar_Click);
    connect(cmdVoltar_, &QPushButton::clicked, this, &FrmMapas::CmdVoltar_Click);
    connect(mapas_, &MapView::zoomChanged, this, &FrmMapas::updateHint);
    setTabOrder(cmdMapas_, cmdVoltar_);
    setTabOrder(cmdVoltar_, cmdAvancar_);
    setTabOrder(cmdAvancar_, mapas_);
    // No picture is loaded yet, so the hint starts empty.
    updateHint();
}

QString FrmMapas::mapPath(int index) const {
    return QDir(dataDir_).filePath(QString::fromStdString(extras::mapFileName(index)));
}

void FrmMapas::Form_Activate() {
    selectMap(0);
}

void FrmMapas::selectMap(int index) {
    // Choosing the entry already chosen still runs the selection.
    if (cmdMapas_->currentIndex() == index) onMapSelected();
    else cmdMapas_->setCurrentIndex(index);
}

void FrmMapas::onMapSelected() {
    const int index = cmdMapas_->currentIndex();
    // Index -1 (nothing chosen) loads nothing and leaves the buttons as they are.
    if (index < 0) return;
    const extras::MapButtons buttons = extras::buttonsForSelection(index);
    cmdVoltar_->setEnabled(buttons.voltar);
    cmdAvancar_->setEnabled(buttons.avancar);
    CarregaMapa(mapPath(index));
}

void FrmMapas::CarregaMapa(const QString& mapa) {
    // Straight into the view; the clipboard is the user's.
    mapas_->showPicture(mapa);
}

void FrmMapas::CmdAvancar_Click() {
    const int index = cmdMapas_->currentIndex();
    // At the last map the click does nothing, which also covers index -1 plus one only when
    // kMapCount is 0.
    if (index + 1 >= extras::kMapCount) return;
    // `onMapSelected` inside `selectMap` sets both buttons again from `buttonsForSelection`. The
    // check after it then disables "Avançar" at the last map.
    cmdVoltar_->setEnabled(true);
    selectMap(index + 1);
    if (cmdMapas_->currentIndex() == extras::kMapCount - 1) cmdAvancar_->setEnabled(false);
}

void FrmMapas::CmdVoltar_Click() {
    const int index = cmdMapas_->currentIndex();
    // At the first map, or with nothing chosen, the click does nothing.
    if (index <= 0) return;
    cmdAvancar_->setEnabled(true);
    selectMap(index - 1);
    if (cmdMapas_->currentIndex() == 0) cmdVoltar_->setEnabled(false);
}

void FrmMapas::updateHint() {
    QString hint;
    // Only a map larger than the view can be looked at closer.
    if (mapas_->hasPicture() && (!mapas_->showingWhole() || mapas_->zoom() < 1))
        hint = mapas_->showingWhole() ? QStringLiteral("Clique no mapa para vê-lo ampliado.")
                                      : QStringLiteral("Arraste para mover o mapa; clique para vê-lo inteiro.");
    lblDica_->setText(hint);
    lblDica_->adjustSize();
}

void FrmMapas::resizeEvent(QResizeEvent* e) {
    QMdiSubWindow::resizeEvent(e);
    // The members start out null, and this check skips a resize that comes before they are
    // created.
    if (!picfundo_ || !picBarPesq_ || !mapas_) return;
    const int w = picfundo_->width(), h = picfundo_->height();
    // The bar is 1485 - 345 = 1140 units high. The view is placed only while its width and height
    // stay non-negative.
    picBarPesq_->setGeometry(0, 0, w, px(1485) - px(345));
    if (w - px(285) >= 0 && h - px(1140) >= 0) mapas_->setGeometry(px(300), px(1155), w - px(285), h - px(1140));
}
