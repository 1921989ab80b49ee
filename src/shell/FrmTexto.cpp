#include "shell/FrmTexto.h"

#include <QHBoxLayout>
#include <QTextDocument>

#include "platform/RichTextView.h"
#include "platform/Artwork.h"

FrmTexto::FrmTexto(QWidget* parent) : QMdiSubWindow(parent) {
    setObjectName("FrmTexto");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(" ");
    setWindowIcon(artwork::programIcon());

    auto* body = new QWidget(this);
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, Qt::white);
    body->setPalette(pal);

    // A one-pixel white gutter beside the text, inside a one-pixel border.
    picLines_ = new QWidget(body);
    picLines_->setObjectName("picLines");
    picLines_->setFixedWidth(1);
    picLines_->setAutoFillBackground(true);
    picLines_->setPalette(pal);

    txtLivro_ = new RichTextView(body);
    txtLivro_->setObjectName("TxtLivro");
    txtLivro_->setAccessibleName(QStringLiteral("Texto do capítulo"));
    txtLivro_->setFrameShape(QFrame::NoFrame);
    txtLivro_->setInnerMargins(20, 10);
    txtLivro_->setBackColor(0x00FFFFFF);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    // Portuguese needs no glyph shaping (no ligatures, no joining): laying a
    // chapter out is then much cheaper.
    font.setStyleStrategy(QFont::PreferNoShaping);
    txtLivro_->document()->setDefaultFont(font);

    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(picLines_);
    layout->addWidget(txtLivro_, 1);
    setWidget(body);
}
