/*
 * Builds and serves the books panel: a search box and a book-name box on a header picture, above a
 * list of the catalogue's rows, all inside one white menu widget. The panel only emits signals for
 * what the user does. The shared TypeAheadState ties typing in the name box to the list's
 * selection, and each selection change writes the chosen name back into the box. FillBookList must
 * run before the list has rows, and layoutParts places the list whenever the height changes.
 */
#include "scripture/BooksPanel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "platform/Artwork.h"
#include "platform/ImageButton.h"
#include "platform/Panels.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/TypeAhead.h"
#include "scripture/BookCatalogue.h"

BooksPanel::BooksPanel(TypeAheadState& typing, QWidget* parent) : QWidget(parent), typing_(typing) {
    setObjectName("PicTools3");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    picMenu_ = new QWidget(this);
    picMenu_->setObjectName("PicMenu");
    picMenu_->setAutoFillBackground(true);
    picMenu_->setPalette(pal);

    picTop_ = new PictureWidget("PicTop", ":/art/panel_topo.svg", picMenu_);
    picTop_->setGeometry(pxRect(0, 0, 3120, 3540));
    headerLabel(picTop_, "LblMenuLivros", QStringLiteral("Menu Livros"), arial(11, true), QStringLiteral("white"),
                QRect(14, 8, 180, 24));

    headerLabel(picTop_, "LblPesquisar", QStringLiteral("Pesquisar na Bíblia:"), arial(8.25, true), kBarLabelColour,
                QRect(19, 52, 178, 16));
    txtPesquisar_ = new QLineEdit(picTop_);
    txtPesquisar_->setObjectName("TxtPesquisar");
    txtPesquisar_->setAccessibleName(QStringLiteral("Pesquisar na Bíblia"));
    txtPesquisar_->setPlaceholderText(QStringLiteral("palavra ou frase"));
    txtPesquisar_->setGeometry(19, 70, 150, 24);
    // Enter in the search box and a click on the magnifier both emit the box's text as it stands,
    // untrimmed.
    connect(txtPesquisar_, &QLineEdit::returnPressed, this, [this] { emit searchRequested(txtPesquisar_->text()); });
    auto* image3 = new ImageButton("Image3", picTop_);
    image3->setAccessibleName(QStringLiteral("Pesquisar"));
    image3->setToolTip(QStringLiteral("Pesquisar"));
    image3->setGeometry(172, 70, 24, 24);
    // The magnifier of the toolbar's search drawing, without its caption.
    image3->setPicture(artwork::renderPart(":/art/tb_busca.svg", QRectF(22, 2, 32, 32), QSize(24, 24), devicePixelRatioF()));
    connect(image3, &ImageButton::clicked, this, [this] { emit searchRequested(txtPesquisar_->text()); });

    headerLabel(picTop_, "LblLivro", QStringLiteral("Livro:"), arial(8.25, true), kBarLabelColour,
                QRect(19, 110, 178, 16));
    text1_ = new QLineEdit(picTop_);
    text1_->setObjectName("Text1");
    text1_->setAccessibleName(QStringLiteral("Nome do livro"));
    text1_->setPlaceholderText(QStringLiteral("digite o início do nome"));
    text1_->setGeometry(19, 128, 178, 24);
    text1_->installEventFilter(this);
    // Each change to the name box, typed or made by clear(), runs the type-ahead against the list;
    // its callback says whether the selection moved to another row.
    connect(text1_, &QLineEdit::textChanged, this, [this] {
        typeAhead(typing_, text1_, menuLivros_, [this](bool changed) {
            emit bookTyped(changed);
            // The book was already selected: the box shows its whole name again.
            if (!changed) showChoiceInBox(typing_, text1_, currentBook());
        });
    });
    headerLabel(picTop_, "LblDicaLivros", QStringLiteral("Escolha um livro na lista ou digite o início do seu nome."),
                arial(8), QStringLiteral("rgb(90, 100, 120)"), QRect(19, 158, 178, 34))
        ->setWordWrap(true);

    picEsq_ = new PictureWidget("PicEsq", ":/art/panel_esq.svg", picMenu_);
    picDir_ = new PictureWidget("PicDir", ":/art/panel_dir.svg", picMenu_);
    picfim_ = new PictureWidget("Picfim", "", picMenu_);
    picfim_->setStyleSheet(QStringLiteral("background: %1;").arg(kMenuColour));
    picfim_->setAttribute(Qt::WA_StyledBackground);

    menuLivros_ = new QListWidget(picMenu_);
    menuLivros_->setObjectName("MenuLivros");
    menuLivros_->setAccessibleName(QStringLiteral("Livros da Bíblia"));
    // Sorting stays off so that row i of the list is row i of the catalogue, separator included.
    menuLivros_->setSortingEnabled(false);
    menuLivros_->setUniformItemSizes(true);
    menuLivros_->setFrameShape(QFrame::NoFrame);
    menuLivros_->setFont(arial(9.5));
    menuLivros_->installEventFilter(this);
    connect(menuLivros_, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { emit bookPressed(); });
    // This fires for selections made by the program too, so the box follows them as well.
    connect(menuLivros_, &QListWidget::currentRowChanged, this, [this](int) {
        emit bookSelected();
        showChoiceInBox(typing_, text1_, currentBook());
    });
}

void BooksPanel::FillBookList() {
    // Rows are appended, separator included, so a second call would list every row twice.
    for (const scripture::Book& b : scripture::bookCatalogue()) menuLivros_->addItem(fromCp1252(b.name));
}

// With no current row the text is empty, which the catalogue treats as no book.
QString BooksPanel::currentBook() const {
    const QListWidgetItem* item = menuLivros_->currentItem();
    return item ? item->text() : QString();
}

void BooksPanel::layoutParts(int h) {
    auto apply = [](QWidget* w, int left, int top, int width, int height) {
        if (width < 0 || height < 0) return;  // a negative size is skipped
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    // The list starts right under the header's last line (the hint), so
    // that no empty band lies between them; it ends above the bottom strip.
    const int listTop = 2990;
    // Example: h = 6000 gives 6000 - 240 - 2990 = 2770, so the list ends at 5760, just above the
    // strip that starts at 5770. Below h = 3230 the height is negative, and the list and both side
    // pictures keep their old geometry.
    const int listHeight = h - 240 - listTop;
    apply(picMenu_, 0, 0, 3105, h);
    apply(picfim_, 0, h - 230, 3105, 225);
    apply(picEsq_, 0, listTop, 300, listHeight);
    apply(picDir_, 2940, listTop, 165, listHeight);
    apply(menuLivros_, 285, listTop, 2670, listHeight);
}

bool BooksPanel::eventFilter(QObject* watched, QEvent* event) {
    // The hand-off is queued with a zero timer so that it runs after the list has taken the focus;
    // with the sink as the timer's context, it is dropped if the sink is gone first. Returning
    // false lets the list handle the event as usual.
    if (watched == menuLivros_ && event->type() == QEvent::FocusIn && focusSink_) {
        // A press on the book list leaves the keyboard where it was; reached
        // with Tab, the list keeps the focus, and Enter opens the book.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            QTimer::singleShot(0, focusSink_, [sink = focusSink_] { sink->setFocus(); });
        return false;
    }
    if (watched == menuLivros_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed so that it does nothing but open the book.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit bookPressed();
            return true;
        }
    }
    if (watched == text1_) {
        // Press and release still reach the line edit; the press signal comes while the box still
        // shows its text, and the release then empties it.
        if (event->type() == QEvent::MouseButtonPress) {
            emit bookBoxPressed();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            text1_->clear();  // a click empties the box
            text1_->setFocus();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            // Consumed so that the line edit never deletes a single character; clearing a box that
            // held text runs the type-ahead through textChanged.
            text1_->clear();  // Backspace empties the whole box
            return true;
        }
    }
    return false;
}
