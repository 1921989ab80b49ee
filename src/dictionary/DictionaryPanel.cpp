/*
 * Builds the dictionary panel and connects its controls, all of which lead to `Dic`. Typing in the
 * search box runs the shared type-ahead over the word list, which calls `Dic`. Changing the list's
 * row writes the chosen word back into the box and calls `Dic`. `Dic` looks the row up in
 * `dicWords_`, which `LoadList` fills only for this panel's own list, so `LoadList` must run
 * before an entry can show. The panel holds the dictionary text and the type-ahead state by
 * reference, so both must outlive it.
 */
#include "dictionary/DictionaryPanel.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>

#include "dictionary/Dictionary.h"
#include "platform/ImageButton.h"
#include "platform/Panels.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/TypeAhead.h"

namespace {

// The close button: a small red plate with a white cross.
QPixmap closePicture(QSize size, qreal dpr) {
    // The pixmap is made in device pixels and then tagged with the ratio, so painting uses logical
    // units: a 20×16 button at ratio 2 gets a 40×32 pixmap.
    QPixmap close(size * dpr);
    close.setDevicePixelRatio(dpr);
    close.fill(Qt::transparent);
    QPainter p(&close);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset 1.5 units on each side and 0.5 above and below, so the 1-unit outline
    // stays inside the pixmap.
    const QRectF r(1.5, 0.5, size.width() - 3, size.height() - 1);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    // Each arm reaches 3.5 units from the centre in both directions, so the cross is the same size
    // whatever the button's size.
    p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
    p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
    return close;
}

}  // namespace

DictionaryPanel::DictionaryPanel(const std::string& DictionaryText, TypeAheadState& typing, QWidget* parent)
    : QWidget(parent), dictionaryText_(DictionaryText), typing_(typing) {
    setObjectName("PicTools2");
    // A plain `QWidget` paints a style-sheet background only with `WA_StyledBackground`. The
    // `#PicTools2` selector keeps the colour from reaching the children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PicTools2 { background: %1; }").arg(kMenuColour));
    dPicTop_ = new PictureWidget("dPicTop", ":/art/panel_topo.svg", this);
    dPicTop_->setGeometry(pxRect(0, 0, 3120, 3540));
    headerLabel(dPicTop_, "LblDic", QStringLiteral("Mini Dicionário Bíblico"), arial(8.25, true), QStringLiteral("white"),
                QRect(12, 10, 170, 20));
    headerLabel(dPicTop_, "LblProcurar", QStringLiteral("Procurar palavra:"), arial(8.25, true), kBarLabelColour,
                QRect(12, 46, 184, 16));
    txtPesqDic_ = new QLineEdit(dPicTop_);
    txtPesqDic_->setObjectName("txtPesqDic");
    txtPesqDic_->setAccessibleName(QStringLiteral("Procurar palavra no dicionário"));
    txtPesqDic_->setFrame(false);
    txtPesqDic_->setStyleSheet(QStringLiteral(
        "#txtPesqDic { background: white; border: 1px solid #a9bcdc; border-radius: 2px; padding: 0 3px; }"));
    txtPesqDic_->setPlaceholderText(QStringLiteral("digite o início da palavra"));
    txtPesqDic_->setGeometry(12, 64, 184, 22);
    txtPesqDic_->installEventFilter(this);
    // The lambda reads `lstDic_` when the signal fires, not now, so creating the list below works
    // because nothing changes the box's text before then.
    connect(txtPesqDic_, &QLineEdit::textChanged, this,
            [this] { typeAhead(typing_, txtPesqDic_, lstDic_, [this](bool) { Dic(); }); });
    lstDic_ = new QListWidget(dPicTop_);
    lstDic_->setObjectName("LstDic");
    lstDic_->setAccessibleName(QStringLiteral("Palavras do dicionário"));
    lstDic_->setFont(arial(9));
    lstDic_->setUniformItemSizes(true);
    lstDic_->setGeometry(12, 92, 184, 138);
    lstDic_->installEventFilter(this);
    // The word is trimmed before it goes into the box, since spaces around a list line do not
    // count.
    connect(lstDic_, &QListWidget::currentRowChanged, this, [this](int) {
        showChoiceInBox(typing_, txtPesqDic_, lstDic_->currentItem() ? lstDic_->currentItem()->text().trimmed() : QString());
        Dic();
    });
    cmdDicFecha_ = new ImageButton("CmdDicFecha", dPicTop_);
    cmdDicFecha_->setAccessibleName(QStringLiteral("Fechar o dicionário"));
    cmdDicFecha_->setToolTip(QStringLiteral("Fechar o dicionário"));
    cmdDicFecha_->setGeometry(pxRect(2775, 135, 270, 225));
    // The picture is drawn after `setGeometry`, so it takes the button's final size and the
    // current device pixel ratio.
    cmdDicFecha_->setPicture(closePicture(cmdDicFecha_->size(), devicePixelRatioF()));
    connect(cmdDicFecha_, &ImageButton::clicked, this, &DictionaryPanel::closeRequested);
    dPicEsq_ = new PictureWidget("dPicEsq", ":/art/panel_esq.svg", this);
    dPicDir_ = new PictureWidget("dPicDir", ":/art/panel_dir.svg", this);
    dPicfim_ = new PictureWidget("dPicfim", "", this);
    txtDicShow_ = new RichTextView(this);
    txtDicShow_->setObjectName("TxtDicShow");
    txtDicShow_->setAccessibleName(QStringLiteral("Verbete do dicionário"));
    txtDicShow_->setFrameShape(QFrame::NoFrame);
    txtDicShow_->document()->setDefaultFont(arial(9.5));
    txtDicShow_->setInnerMargins(6, 6);
    setOpen(false);
}

void DictionaryPanel::setOpen(bool open) {
    // The cast gives the initializer list a single element type. The search box, the list and the
    // close button are children of `dPicTop_`, so they hide with it.
    for (QWidget* part : {dPicTop_, dPicEsq_, dPicDir_, dPicfim_, static_cast<QWidget*>(txtDicShow_)})
        part->setVisible(open);
}

void DictionaryPanel::layoutParts(int h) {
    auto apply = [](QWidget* w, int left, int top, int width, int height) {
        // With h = 3000 units, h - 3770 is -770, so the side pieces and the entry view keep their
        // previous geometry.
        if (width < 0 || height < 0) return;  // a negative size is skipped
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    const int picTopHeight = 3540;
    // With h = 6000 units: the foot sits at 5770 with height 225, the side pieces start at 3530
    // with height 2230, and the entry view starts at 3515 with height 2245.
    apply(dPicfim_, 0, h - 230, 3120, 225);
    apply(dPicEsq_, 0, picTopHeight - 10, 180, h - 3770);
    apply(dPicDir_, 2820, picTopHeight - 10, 300, h - 3770);
    apply(txtDicShow_, 150, picTopHeight - 25, 2670, h - 3755);
}

void DictionaryPanel::LoadList(const QString& path, QListWidget* list) {
    list->clear();
    const dictionary::WordList read = dictionary::loadList(QFile::encodeName(path).toStdString());
    // Only the panel's own list keeps its lines, so that a row number of `lstDic_` is also an
    // index into `dicWords_`.
    if (list == lstDic_) dicWords_ = read.words;
    {
        // Blocking signals stops the new items and the reset row from firing `currentRowChanged`,
        // which would rewrite the box and call `Dic`. The list ends with no row chosen.
        QSignalBlocker block(list);
        for (const std::string& line : read.words) list->addItem(fromCp1252(line));
        list->setCurrentRow(-1);
    }
    // The lines read before a failure stay in the list. The modal box is shown after them.
    if (!read.error.empty()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvalen"),
                        QStringLiteral("Erro 121, Por favor, entrar em contato com o Suporte Calvex") +
                            QStringLiteral("\n\nNão foi possível ler a lista de palavras do dicionário (“%1”): %2.")
                                .arg(QFileInfo(path).fileName(), QString::fromStdString(read.error)),
                        QMessageBox::Ok, window());
        box.setObjectName("MsgErro121");
        box.exec();
    }
}

void DictionaryPanel::Dic() {
    const int row = lstDic_->currentRow();
    // With no row chosen, the entry already shown is left as it is.
    if (row < 0) return;
    txtDicShow_->setText(QString());
    const std::string shown = dictionary::lookup(dictionaryText_, dicWords_, static_cast<size_t>(row));
    // The entry is inserted at position 0 of the cleared view, and the caret goes back to the
    // start afterwards.
    txtDicShow_->setSelStart(0);
    txtDicShow_->setSelText(fromCp1252(shown));
    txtDicShow_->setSelStart(0);
}

bool DictionaryPanel::eventFilter(QObject* watched, QEvent* event) {
    // Focus events are only reported and then passed on, so the list still handles its focus
    // normally.
    if (watched == lstDic_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        emit wordListFocusChanged(event->type() == QEvent::FocusIn);
        return false;
    }
    if (watched == txtPesqDic_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            txtPesqDic_->clear();  // a click empties the box
            txtPesqDic_->setFocus();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            txtPesqDic_->clear();  // Backspace empties the whole box
            return true;
        }
    }
    return false;
}
