#include "search/FrmBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCharFormat>

#include "core/TextSpan.h"
#include "platform/Artwork.h"
#include "platform/Colors.h"
#include "platform/Panels.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "scripture/ChapterFormatting.h"
#include "search/ResultList.h"

namespace {

const QString kSearch = QStringLiteral("Pesquisar");
const QString kStop = QStringLiteral("Parar");

}  // namespace

// Gathers each verse found for the results view, and serves the user between hits.
class FrmBrowser::Listing : public search::Listener {
public:
    explicit Listing(FrmBrowser& w) : w_(w), list_(plainFormat(), linkFormat(w)) {}

    search::Control check(int resultCount) override {
        // A cancel wins over a stop asked for in the same turn.
        if (!*w_.run_) return search::Control::Cancel;
        if (w_.cmdPesquisar_->text() != kStop) return search::Control::Stop;
        w_.ResultCount = resultCount;
        return search::Control::Go;
    }

    // Two empty lines, the reference underlined in the link colour, the
    // verse in plain black. The view is not shown during the run; the list
    // goes into it when the run ends.
    void listed(const search::Result& r) override {
        w_.ResultCount = r.number;
        list_.add(r);
    }

    // The user is served between hits, as often as a screen can show it:
    // a click, a key or a change of window is never more than a few
    // milliseconds away, and the count is not repainted thousands of times
    // (it is brought up to date just before each time the screen can show it).
    void turn() override {
        if (!clock_.isValid() || clock_.elapsed() >= 10) {
            const QString count = QString::number(w_.ResultCount);
            if (w_.nv_->text() != count) w_.nv_->setText(count);
            QApplication::processEvents();
            clock_.start();
        }
    }

    // Writes the list into the view in one pass; with a key word, its
    // occurrences already coloured.
    void write(const QString& keyWord, const QTextCharFormat& keyWordFormat) {
        list_.write(*w_.pesq_, keyWord, keyWordFormat);
    }

private:
    static QTextCharFormat plainFormat() {
        QTextCharFormat plain;
        plain.setForeground(Qt::black);
        plain.setFontUnderline(false);
        return plain;
    }
    static QTextCharFormat linkFormat(FrmBrowser& w) {
        QTextCharFormat link;
        link.setFontUnderline(true);
        link.setForeground(colorFromBgr(w.ctx_.formatting.LinkColour));
        return link;
    }

    FrmBrowser& w_;
    QElapsedTimer clock_;
    ResultList list_;
};

FrmBrowser::FrmBrowser(const search::SearchContext& context, const QString& text, QWidget* parent)
    : QMdiSubWindow(parent), ctx_(context) {
    picfundo_ = toolWindowBody(this, QStringLiteral("frmBrowser"), QStringLiteral("Pesquisa"));

    pesq_ = new RichTextView(picfundo_);
    pesq_->setObjectName("Pesq");
    pesq_->setAccessibleName(QStringLiteral("Versículos encontrados"));
    pesq_->setFrameShape(QFrame::NoFrame);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    arial.setStyleStrategy(QFont::PreferNoShaping);  // Portuguese needs no shaping; long lists lay out faster
    pesq_->document()->setDefaultFont(arial);
    pesq_->setMousePointer(RichTextView::ArrowPointer);
    // CurHand: the hidden picture of the hand shown over reference lines.
    auto* curHand = new QLabel(picfundo_);
    curHand->setObjectName("CurHand");
    curHand->setPixmap(artwork::render(QStringLiteral(":/art/cur_mao.svg"), QSize(32, 32), devicePixelRatioF()));
    curHand->hide();
    pesq_->setMouseIcon(QCursor(curHand->pixmap(), 12, 1));
    connect(pesq_, &RichTextView::mouseMoved, this, [this](Qt::MouseButtons, int x, int y) { onHover(x, y); });
    connect(pesq_, &RichTextView::mousePressed, this, [this](Qt::MouseButton, int x, int y) { onPress(x, y); });

    picBarPesq_ = new QWidget(picfundo_);
    picBarPesq_->setObjectName("PicBarPesq");
    label4_ = new QLabel(QStringLiteral("Pesquisar:"), picBarPesq_);
    label4_->setObjectName("Label4");
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    label4_->setFont(bold);
    label4_->move(px(105), px(420) - px(345));

    cmbPesquisar_ = new QLineEdit(picBarPesq_);
    cmbPesquisar_->setObjectName("CmbPesquisar");
    cmbPesquisar_->setAccessibleName(QStringLiteral("Texto a pesquisar"));
    cmbPesquisar_->setGeometry(px(120), px(660) - px(345) - 1, px(2925), px(285) + 4);
    cmbPesquisar_->setText(text);
    connect(cmbPesquisar_, &QLineEdit::returnPressed, this, &FrmBrowser::CmdPesquisar_Click);

    cmdPesquisar_ = new QPushButton(kSearch, picBarPesq_);
    cmdPesquisar_->setObjectName("CmdPesquisar");
    cmdPesquisar_->setAccessibleName(QStringLiteral("Pesquisar ou parar"));
    cmdPesquisar_->setGeometry(px(3195), px(645) - px(345) - 2, px(960), px(315) + 4);
    connect(cmdPesquisar_, &QPushButton::clicked, this, &FrmBrowser::CmdPesquisar_Click);

    lblVer_ = new QLabel(QStringLiteral("Versículos Encontrados:"), picBarPesq_);
    lblVer_->setObjectName("LblVer");
    lblVer_->move(px(120), px(975) - px(345));
    lblVer_->hide();
    nv_ = new QLabel(picBarPesq_);
    nv_->setObjectName("Nv");
    nv_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nv_->setGeometry(px(2085), px(990) - px(345) - 2, px(930), px(180) + 4);

    frame2_ = new QGroupBox(QStringLiteral("Pesquisar em:"), picBarPesq_);
    frame2_->setObjectName("Frame2");
    frame2_->setGeometry(px(4335), px(420) - px(345), px(1875), px(915));
    chNovo_ = new QCheckBox(QStringLiteral("Novo Testamento"), frame2_);
    chNovo_->setObjectName("ChNovo");
    chNovo_->setChecked(true);
    chNovo_->move(px(120), px(255));
    chAntigo_ = new QCheckBox(QStringLiteral("Antigo Testamento"), frame2_);
    chAntigo_->setObjectName("ChAntigo");
    chAntigo_->setChecked(true);
    chAntigo_->move(px(120), px(600));

    frame1_ = new QGroupBox(QStringLiteral("Parâmentros"), picBarPesq_);
    frame1_->setObjectName("Frame1");
    frame1_->setGeometry(px(6375), px(420) - px(345), px(3015), px(915));
    check2_ = new QCheckBox(QStringLiteral("Considerar palavras inteiras"), frame1_);
    check2_->setObjectName("Check2");
    check2_->setChecked(true);
    check2_->move(px(120), px(255));
    check1_ = new QCheckBox(QStringLiteral("Considerar maiusculas e minusculas"), frame1_);
    check1_->setObjectName("Check1");
    check1_->move(px(120), px(600));
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) { MatchCase = on; });
    connect(check2_, &QCheckBox::toggled, this, [this](bool on) { WholeWords = on; });
    for (QGroupBox* f : {frame1_, frame2_}) f->setFont(bold);
    QFont plain = font();
    plain.setBold(false);
    for (QCheckBox* c : {chNovo_, chAntigo_, check1_, check2_}) {
        c->setFont(plain);
        c->adjustSize();
    }
    // The frames grow to their boxes where the font is wider than planned.
    const int gap = px(4335) - (px(3195) + px(960));
    frame2_->setFixedWidth(std::max(px(1875), std::max(chNovo_->width(), chAntigo_->width()) + px(120) + 8));
    frame1_->move(frame2_->geometry().right() + gap + 1, frame1_->y());
    frame1_->setFixedWidth(std::max(px(3015), std::max(check1_->width(), check2_->width()) + px(120) + 8));
    cInterface();
}

void FrmBrowser::cInterface() {
    const QString bar = QStringLiteral("rgb(190, 214, 250)");
    const QColor label = colorFromBgr(ctx_.formatting.BarLabelColour);
    picBarPesq_->setAttribute(Qt::WA_StyledBackground);
    picBarPesq_->setStyleSheet(QStringLiteral(
        "#PicBarPesq { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(208, 226, 252), stop:1 %1);"
        " border-bottom: 1px solid rgb(150, 175, 215); }"
        "QGroupBox { background: %1; border: 1px solid rgb(150, 175, 215); border-radius: 3px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; color: %2; }"
        "QCheckBox { background: %1; }"
        "#Label4 { color: %2; }")
                                   .arg(bar, label.name()));
}

void FrmBrowser::resizeEvent(QResizeEvent* e) {
    QMdiSubWindow::resizeEvent(e);
    if (!picfundo_) return;
    const int w = picfundo_->width(), h = picfundo_->height();
    picBarPesq_->setGeometry(0, 0, w, px(1485) - px(345));
    if (w - px(285) >= 0 && h - px(1140) >= 0) pesq_->setGeometry(px(300), px(1155), w - px(285), h - px(1140));
}

void FrmBrowser::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"), text, QMessageBox::Ok, this);
    box.exec();
}

void FrmBrowser::backToIdle() {
    cmdPesquisar_->setText(kSearch);
    if (pesq_->inBatch()) pesq_->endBatch();
    scripture::SetViewRedraw(pesq_, false);
}

void FrmBrowser::CmdPesquisar_Click() {
    if (cmdPesquisar_->text() != kSearch) {
        // A search is running: this is the request to stop it.
        cmdPesquisar_->setText(kSearch);
        nv_->setText(QString::number(ResultCount));
        return;
    }
    cmdPesquisar_->setText(kStop);
    setWindowTitle(QStringLiteral("Pesq: ") + cmbPesquisar_->text());
    ctx_.host.RefreshForm();
    pesq_->setText(QString());
    scripture::SetViewRedraw(pesq_, true);
    SearchText = cmbPesquisar_->text().trimmed();
    ResultCount = 0;
    const auto range = search::bookRange(chAntigo_->isChecked(), chNovo_->isChecked());
    if (!range) {
        warn(QStringLiteral("Nenhum livro foi selecionado."));
        backToIdle();
        return;
    }
    // A box of spaces has no text to look for, however many there are.
    if (cmbPesquisar_->text().size() < 2 || SearchText.isEmpty()) {
        warn(QStringLiteral("Para fazer a pesquisa e preciso digitar no minimo 2 caracters"));
        backToIdle();
        return;
    }
    RunSearch(range->first, range->second);
}

void FrmBrowser::RunSearch(int firstBook, int lastBook) {
    run_ = ctx_.SearchRunning.start();
    running_ = true;
    lblVer_->show();
    nv_->setText(QStringLiteral("0"));
    pesq_->beginBatch();
    search::Options options;
    options.matchCase = MatchCase;
    options.wholeWords = WholeWords;
    search::Run run(ctx_.corpus, toCp1252(SearchText), options);
    Listing listing(*this);
    const search::Control end = run.scan(firstBook, lastBook, listing);
    ResultCount = run.resultCount();
    if (end == search::Control::Cancel) {
        listing.write(QString(), {});  // listed, not coloured
        pesq_->endBatch();
        scripture::SetViewRedraw(pesq_, false);
        nv_->clear();
        lblVer_->hide();
        cmdPesquisar_->setText(kSearch);
    } else {
        // Every occurrence of the text, in the references too, in the key-word
        // colour, as the chapter windows colour it.
        QTextCharFormat keyWord;
        keyWord.setForeground(colorFromBgr(ctx_.formatting.KeyWordColour));
        keyWord.setFontPointSize(ctx_.formatting.FormatFontSize);
        keyWord.setFontWeight(QFont::Normal);
        keyWord.setFontItalic(false);
        listing.write(SearchText, keyWord);
        pesq_->setSelStart(0);  // the list from its top
        pesq_->endBatch();
        scripture::SetViewRedraw(pesq_, false);
        cmdPesquisar_->setText(kSearch);
        nv_->setText(QString::number(ResultCount));
    }
    running_ = false;
    *run_ = false;
    if (closePending_) deleteLater();
}

void FrmBrowser::requestClose() {
    if (!running_) {
        delete this;
        return;
    }
    // The run is on the stack: cancel it, take the window away, and let the
    // run end before the window goes.
    closePending_ = true;
    *run_ = false;
    if (QMdiArea* area = mdiArea()) area->removeSubWindow(this);
    hide();
}

void FrmBrowser::onHover(int x, int y) {
    if (pesq_->textLength() == 0 || pesq_->inBatch()) return;
    const QString text = pesq_->text();
    const int k = pesq_->charFromPos(x, y);
    const std::u16string line = textspan::textSpanAt(u16(text), k, std::nullopt, std::nullopt);
    const std::u16string tail = textspan::textSpanAt(u16(text), k, u' ', std::nullopt);
    pesq_->setMousePointer(search::isLink(line, tail) ? RichTextView::CustomPointer : RichTextView::ArrowPointer);
}

void FrmBrowser::onPress(int x, int y) {
    if (pesq_->textLength() == 0 || pesq_->inBatch()) return;
    // The pointer says whether the press is on a reference line.
    const QString text = pesq_->text();
    const int k = pesq_->charFromPos(x, y);
    const std::u16string line = textspan::textSpanAt(u16(text), k, std::nullopt, std::nullopt);
    const std::u16string tail = textspan::textSpanAt(u16(text), k, u' ', std::nullopt);
    if (!search::isLink(line, tail)) {
        pesq_->setMousePointer(RichTextView::ArrowPointer);
        return;
    }
    const search::Link link = search::decodeLink(line);
    const QString searched = SearchText;
    ctx_.host.openSearchResult(QString::fromStdU16String(link.book), link.chapter, searched);
}
