/*
 * Builds the fixed-size tip dialog: a white window with a framed picture and text, a check box and
 * an Ok button that accepts it. The box's ticked state is the tip flag: it starts from the value
 * given to the constructor, `tipOff()` reads it back, and every click forwards the new state
 * through `tipFlagChanged`. When shown, the dialog centres itself over a visible owner, or else
 * over its screen, and puts the keyboard focus on Ok.
 */
#include "settings/FrmDica.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/Panels.h"
#include "platform/Twips.h"

namespace settings {

FrmDica::FrmDica(bool tipOff, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FrmDica");
    setWindowTitle(QStringLiteral("Dica"));
    setFixedSize(px(6555), px(2745));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* frame = new QGroupBox(QStringLiteral("Vizualizando Ferramentas"), this);
    frame->setObjectName("FraDica");
    frame->setFont(arial(8.25, true));
    // The frame's width comes from `width()`, so the fixed size must be set before this line.
    frame->setGeometry(10, 6, width() - 20, 118);
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid rgb(169, 188, 220); border-radius: 3px; margin-top: 8px; color: rgb(0, 70, 213); }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"));
    auto* picture = new QLabel(frame);
    picture->setObjectName("PicDica");
    picture->setPixmap(QIcon(QStringLiteral(":/art/dica.svg")).pixmap(QSize(96, 84), devicePixelRatioF()));
    picture->setGeometry(10, 22, 96, 84);
    auto* text = new QLabel(
        QStringLiteral("Para vizualizar as ferramentas da Orvalen, clique com o botão direito do mouse sobre o texto. "),
        frame);
    text->setObjectName("LblDica");
    text->setFont(arial(9));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    // The text's width is taken from the frame, so the frame's geometry must already be set.
    text->setGeometry(116, 20, frame->width() - 126, 90);

    ChkDica = new QCheckBox(QStringLiteral("Não mostrar essa mensagem novamente."), this);
    ChkDica->setObjectName("ChkDica");
    ChkDica->setFont(arial(8.25));
    ChkDica->setGeometry(14, 136, 300, 22);
    // Ticked means the tip is switched off, the same sense as the flag the settings hold.
    ChkDica->setChecked(tipOff);
    // `clicked` fires only on user action, not on the `setChecked` above, and carries the new
    // checked state, which is passed on unchanged as the flag.
    connect(ChkDica, &QCheckBox::clicked, this, &FrmDica::tipFlagChanged);

    CMdOk = new QPushButton(QStringLiteral("Ok"), this);
    CMdOk->setObjectName("CMdOk");
    CMdOk->setFont(arial(8.25));
    CMdOk->setGeometry(width() - 96, 134, 84, 25);
    // As the default button, Ok is what Enter triggers.
    CMdOk->setDefault(true);
    connect(CMdOk, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(ChkDica, CMdOk);
}

bool FrmDica::tipOff() const { return ChkDica->isChecked(); }

void FrmDica::showEvent(QShowEvent* e) {
    // Centred on its owner.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    else if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
    // Focus is set after the base class has shown the dialog, so it lands on Ok and not on the
    // first control in tab order.
    CMdOk->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace settings
