/*
 * Builds the settings dialog: six colour boxes, a font size with two arrow buttons, the voice
 * options and the command buttons, all placed in twips through pxRect and px. Edits are previewed
 * on the active chapter view of owner_.host() as they happen, through styleAll, setBackColor or
 * the fields of owner_.formatting() followed by a chapter reload. Aplicar saves values(), reads
 * the file back, copies the result into owner_.current() and applies it; Cancelar reads the file
 * back and reapplies it, which undoes the previews. SetCorAtual sets applying_ while it rewrites
 * the size box, so previewFontSize returns early instead of restyling the view a second time.
 */
#include "settings/FrmConfig.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextCharFormat>

#include "platform/Artwork.h"
#include "platform/Panels.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "scripture/ChapterFormatting.h"
#include "settings/FrmColor.h"
#include "settings/SettingsDialogs.h"
#include "settings/SystemColours.h"

namespace settings {

namespace {

const QColor kHeading(0, 70, 213);
const QColor kFrame(0xc9, 0xd6, 0xea);
const QColor kFocus(60, 100, 190);
const QColor kLabel(40, 50, 70);

// The colour boxes from the top, with their captions and their places.
struct BoxPlace {
    const char* name;
    const char* label;
    const char* caption;
    int top;  // units of 1/1440 inch
};
// Each top is 570 twips below the previous one; the order here is also the order of the member
// pointers filled in the constructor.
constexpr BoxPlace kBoxes[] = {
    {"pCorMarcador", "LblMarcador", "COR DO MARCADOR DE TEXTO", 870},
    {"pCorTexto", "LblTexto", "COR DO TEXTO", 1440},
    {"pCorFundo", "LblFundo", "COR DE FUNDO", 2010},
    {"pCorNumeracao", "LblNumeracao", "COR DA NUMERAÇÃO DOS VERSÍCULOS", 2580},
    {"pCorLinks", "LblLinks", "COR DOS LINKS DA PESQUISA", 3150},
    {"pCorChave", "LblChave", "COR DAS PALAVRAS CHAVES DA PESQUISA", 3720},
};

// Pixel places of the two pictures drawn in paintEvent; their sizes are also the sizes the
// pictures are rendered at.
const QRect kMonitor(14, 112, 96, 88);
const QRect kVoicePicture(200, 360, 88, 80);

void drawHeading(QPainter& p, const QString& text, int top, int width) {
    QFont f = arial(11, true);
    p.setFont(f);
    p.setPen(kHeading);
    p.drawText(QRect(16, top, width - 32, 24), Qt::AlignLeft | Qt::AlignVCenter, text);
    // The rule under the heading fades from solid blue at the left to transparent at the right.
    QLinearGradient rule(16, 0, width - 16, 0);
    rule.setColorAt(0, QColor(79, 148, 230));
    rule.setColorAt(1, QColor(79, 148, 230, 0));
    p.fillRect(QRect(16, top + 25, width - 32, 2), rule);
}

void drawArrow(QPainter& p, const QRect& place, bool pointsLeft) {
    // The triangle is inset 6 pixels from the sides and 5 from the top and bottom of the button's
    // place; the buttons themselves paint only highlight and focus over it.
    const QRectF r = QRectF(place).adjusted(6, 5, -6, -5);
    QPainterPath path;
    if (pointsLeft) {
        path.moveTo(r.left(), r.center().y());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom());
    } else {
        path.moveTo(r.right(), r.center().y());
        path.lineTo(r.left(), r.top());
        path.lineTo(r.left(), r.bottom());
    }
    path.closeSubpath();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(111, 155, 230));
    fill.setColorAt(1, QColor(31, 79, 168));
    p.setPen(QPen(QColor(23, 58, 128), 1));
    p.setBrush(fill);
    p.drawPath(path);
}

// Empty for any index outside the presets, including the -1 that checkedId gives when no option is
// checked.
QString presetName(int voice) { return voice >= 0 && voice < kVoiceCount ? QString(kVoicePresets[voice]) : QString(); }

}  // namespace

// ---- ColourBox ----------------------------------------------------------------

ColourBox::ColourBox(const char* name, const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAccessibleName(caption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Clique para escolher a cor"));
}

void ColourBox::setColour(uint32_t colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void ColourBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), screenColour(colour_));
}

void ColourBox::mousePressEvent(QMouseEvent* e) {
    // Remembers a left press so the release can tell whether it completes a click.
    pressed_ = e->button() == Qt::LeftButton;
}

void ColourBox::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs a left press and a left release inside the box; releasing outside cancels it,
    // as with a push button.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

void ColourBox::keyPressEvent(QKeyEvent* e) {
    // Space, Return and Enter act as a click, so the boxes work from the keyboard.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- ArrowButton --------------------------------------------------------------

ArrowButton::ArrowButton(const char* name, const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(name);
    setAccessibleName(caption);
    setToolTip(caption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Held down, the button repeats clicked, stepping the size one point per repeat.
    setAutoRepeat(true);
    setAttribute(Qt::WA_Hover);
}

// Draws only the press and hover tint and the focus frame; the arrow itself is painted by
// FrmConfig::paintEvent underneath.
void ArrowButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (isDown()) p.fillRect(r, QColor(60, 100, 190, 60));
    else if (underMouse()) p.fillRect(r, QColor(60, 100, 190, 28));
    if (hasFocus()) {
        p.setPen(QPen(kFocus, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void ArrowButton::keyPressEvent(QKeyEvent* e) {
    // Return and Enter click this button instead of passing on to the dialog, which would press
    // its default button Aplicar.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// ---- FrmConfig ------------------------------------------------------------------

FrmConfig::FrmConfig(SettingsDialogs& owner, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner) {
    setObjectName("FrmConfig");
    setWindowTitle(QStringLiteral("Configuracões da Orvalen"));
    setFixedSize(px(7710), px(7320));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The colours.
    ColourBox** boxes[] = {&pCorMarcador, &pCorTexto, &pCorFundo, &pCorNumeracao, &pCorLinks, &pCorChave};
    // boxes[i] and kBoxes[i] follow the same order, so each member receives the box named for it.
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        const QString caption = QString::fromUtf8(kBoxes[i].caption);
        auto* box = new ColourBox(kBoxes[i].name, caption, this);
        box->setGeometry(pxRect(1845, kBoxes[i].top, 435, 300));
        *boxes[i] = box;
        // The lambda passes the box along, so one handler serves all six.
        connect(box, &ColourBox::clicked, this, [this, box] { colourBox_Click(box); });
        auto* label = new QLabel(caption, this);
        label->setObjectName(kBoxes[i].label);
        label->setFont(arial(8.25, true));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(kLabel.name()));
        // The caption starts 11 pixels right of the box, at the box's height.
        label->setGeometry(box->geometry().right() + 11, box->y(), 330, box->height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The font size.
    PicVol = new ArrowButton("PicVol", QStringLiteral("Diminuir a fonte"), this);
    PicVol->setGeometry(pxRect(1800, 4365, 375, 375));
    TxtTamanho = new QLineEdit(this);
    TxtTamanho->setObjectName("TxtTamanho");
    TxtTamanho->setAccessibleName(QStringLiteral("Tamanho da fonte"));
    TxtTamanho->setGeometry(pxRect(2220, 4425, 390, 255));
    TxtTamanho->setFrame(false);
    TxtTamanho->setAlignment(Qt::AlignCenter);
    TxtTamanho->setReadOnly(true);  // the arrows change it; from the keyboard, the arrow keys
    TxtTamanho->setFont(arial(9, true));
    TxtTamanho->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; color: rgb(23, 58, 128); border: 1px solid transparent; }"
        "QLineEdit:focus { border: 1px solid rgb(60, 100, 190); }"));
    // The filter turns arrow, plus and minus keys into clicks of the arrow buttons.
    TxtTamanho->installEventFilter(this);
    PicAv = new ArrowButton("PicAv", QStringLiteral("Aumentar a fonte"), this);
    PicAv->setGeometry(pxRect(2640, 4380, 375, 375));
    auto* sizeLabel = new QLabel(QStringLiteral("TAMANHO DA FONTE"), this);
    sizeLabel->setObjectName("LblTamanho");
    sizeLabel->setFont(arial(8.25, true));
    sizeLabel->setStyleSheet(QStringLiteral("color: %1;").arg(kLabel.name()));
    sizeLabel->setGeometry(PicAv->geometry().right() + 11, PicAv->y(), 200, PicAv->height());
    connect(PicVol, &QAbstractButton::clicked, this, &FrmConfig::PicVol_Click);
    connect(PicAv, &QAbstractButton::clicked, this, &FrmConfig::PicAv_Click);
    // Every change of the size text, by the arrows or by setValues, is previewed on the chapter
    // unless applying_ is set.
    connect(TxtTamanho, &QLineEdit::textChanged, this, &FrmConfig::previewFontSize);

    // The voices.
    voiceGroup_ = new QButtonGroup(this);
    const int voiceTops[] = {5460, 5745, 6030, 6330};
    QRadioButton** options[] = {&OptRoberto, &OptAngela, &OptMauricio, &OptCarol};
    const char* optionNames[] = {"OptRoberto", "OptAngela", "OptMauricio", "OptCarol"};
    // Each option's id in voiceGroup_ is its preset index, which checkedId and presetName rely on.
    for (int i = 0; i < kVoiceCount; ++i) {
        auto* o = new QRadioButton(QString(kVoicePresets[i]).toUpper(), this);
        o->setObjectName(optionNames[i]);
        o->setFont(arial(8.25, true));
        o->setStyleSheet(QStringLiteral("color: %1;").arg(kLabel.name()));
        o->setGeometry(pxRect(1140, voiceTops[i], 1700, 270));
        voiceGroup_->addButton(o, i);
        *options[i] = o;
    }
    // One option is checked from the start, so selectedVoice names a preset until selectVoice(-1)
    // clears them.
    OptRoberto->setChecked(true);
    // idClicked comes only from the user; selectVoice emits presetChosen itself for changes made
    // in code.
    connect(voiceGroup_, &QButtonGroup::idClicked, this, [this](int id) { emit presetChosen(presetName(id)); });
    CmdInstalar = new QPushButton(QStringLiteral("Instalar Componente"), this);
    CmdInstalar->setObjectName("CmdInstalar");
    CmdInstalar->setFont(arial(8.25));
    CmdInstalar->setGeometry(pxRect(4470, 5505, 1800, 375));
    // Shown only when setVoiceAvailable(false) disables the voice options.
    CmdInstalar->hide();
    connect(CmdInstalar, &QPushButton::clicked, this, &FrmConfig::installRequested);

    // The buttons.
    auto button = [this](const char* name, const QString& text, QRect place) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(arial(8.25));
        b->setGeometry(place);
        return b;
    };
    CmdDefinir = button("CmdDefinir", QStringLiteral("Definir como padrão"), pxRect(210, 6810, 1815, 375));
    Command1 = button("Command1", QStringLiteral("Limpar todas as marcas da Bíblia"), pxRect(2115, 6810, 2670, 375));
    CmdCancelar = button("CmdCancelar", QStringLiteral("Cancelar"), pxRect(4875, 6810, 1245, 375));
    Cmdaplicar = button("Cmdaplicar", QStringLiteral("Aplicar"), pxRect(6210, 6810, 1290, 375));
    Cmdaplicar->setDefault(true);
    connect(CmdDefinir, &QPushButton::clicked, this, &FrmConfig::CmdDefinir_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmConfig::Command1_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmConfig::CmdCancelar_Click);
    connect(Cmdaplicar, &QPushButton::clicked, this, &FrmConfig::Cmdaplicar_Click);

    // Never shown: the tip flag and the engine's voice modes.
    cDica = new QCheckBox(this);
    cDica->setObjectName("cDica");
    cDica->hide();
    CmbVoice = new QComboBox(this);
    CmbVoice->setObjectName("CmbVoice");
    CmbVoice->hide();

    // Tab goes down the colours, through the size, the voices and the buttons.
    QWidget* order[] = {pCorMarcador, pCorTexto, pCorFundo, pCorNumeracao, pCorLinks, pCorChave, PicVol,
                        TxtTamanho, PicAv, OptRoberto, OptAngela, OptMauricio, OptCarol, CmdInstalar,
                        CmdDefinir, Command1, CmdCancelar, Cmdaplicar};
    // Chains each widget to the next, 18 widgets in all.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    // The frame of the colour box that has the focus is drawn in the focus colour.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Repaints the dialog when the focus enters or leaves a colour box, since those frames are
        // drawn by paintEvent.
        if (qobject_cast<ColourBox*>(old) || qobject_cast<ColourBox*>(now)) update();
    });
}

std::array<QRadioButton*, kVoiceCount> FrmConfig::voices() const {
    return {OptRoberto, OptAngela, OptMauricio, OptCarol};
}

int FrmConfig::selectedVoice() const { return voiceGroup_->checkedId(); }

void FrmConfig::selectVoice(int voice) {
    // An unchanged voice does nothing, so presetChosen is not emitted again.
    if (voice == selectedVoice()) return;
    if (voice < 0) {
        // No option selected at all.
        voiceGroup_->setExclusive(false);
        for (QRadioButton* o : voices()) o->setChecked(false);
        voiceGroup_->setExclusive(true);
        return;
    }
    // voice must be a valid index into voices() here; only negative values are handled above.
    voices()[size_t(voice)]->setChecked(true);
    emit presetChosen(presetName(voice));
}

QString FrmConfig::chosenPreset() const { return presetName(selectedVoice()); }

bool FrmConfig::tipSwitchedOff() const { return cDica->isChecked(); }

void FrmConfig::setTipSwitchedOff(bool off) { cDica->setChecked(off); }

void FrmConfig::setVoiceAvailable(bool available) {
    for (QRadioButton* o : voices()) o->setEnabled(available);
    CmdInstalar->setVisible(!available);
}

Settings FrmConfig::values() const {
    Settings s;
    s.voice = selectedVoice();
    // The size is kept as Windows-1252 text, as it stands in the box, not as a number.
    s.fontSize = toCp1252(TxtTamanho->text());
    s.textColour = pCorTexto->colour();
    s.markerColour = pCorMarcador->colour();
    s.backgroundColour = pCorFundo->colour();
    s.linkColour = pCorLinks->colour();
    s.keyWordColour = pCorChave->colour();
    s.verseNumberColour = pCorNumeracao->colour();
    s.tipOff = cDica->isChecked();
    return s;
}

void FrmConfig::setValues(const Settings& s) {
    selectVoice(s.voice);
    TxtTamanho->setText(fromCp1252(s.fontSize));
    pCorTexto->setColour(s.textColour);
    pCorMarcador->setColour(s.markerColour);
    pCorFundo->setColour(s.backgroundColour);
    pCorLinks->setColour(s.linkColour);
    pCorChave->setColour(s.keyWordColour);
    pCorNumeracao->setColour(s.verseNumberColour);
    cDica->setChecked(s.tipOff);
}

void FrmConfig::load() {
    // The factory size and colours; the voice and the tip flag stay as they are.
    Settings s = factorySettings();
    // Keeps the voice and tip flag shown now, so the factory values replace only the size and
    // colours before the file is read over them.
    s.voice = selectedVoice();
    s.tipOff = cDica->isChecked();
    setValues(s);
    GetSettings();
    copyToCurrentSettings();
}

bool FrmConfig::GetSettings() {
    Settings s = values();
    // values() carries what the dialog shows into getSettings, and setValues then shows whatever
    // it hands back.
    const ReadResult r = owner_.getSettings(s);
    setValues(s);
    // true only when the read reports Complete; the values are shown whatever the status.
    return r.status == ReadStatus::Complete;
}

bool FrmConfig::SaveSettings() {
    // When the dialog is hidden, saveSettings gets no parent widget.
    return owner_.saveSettings(values(), isVisible() ? this : nullptr);
}

void FrmConfig::copyToCurrentSettings() {
    CurrentSettings& c = owner_.current();
    // A size that is no number leaves the size as it was.
    if (const auto n = fontSizeNumber(toCp1252(TxtTamanho->text()))) c.fontSize = int16_t(usableFontSize(*n));
    c.textColour = pCorTexto->colour();
    c.markerColour = pCorMarcador->colour();
    c.backgroundColour = pCorFundo->colour();
    c.linkColour = pCorLinks->colour();
    c.keyWordColour = pCorChave->colour();
    c.verseNumberColour = pCorNumeracao->colour();
}

void FrmConfig::SetCorAtual() {
    const CurrentSettings& c = owner_.current();
    scripture::ActiveFormatting& f = owner_.formatting();
    // applying_ stops previewFontSize from restyling the view when setText below changes the size
    // box.
    applying_ = true;
    f.MarkerColour = screenBgr(c.markerColour);
    pCorMarcador->setColour(c.markerColour);
    // A size of 0 or less falls back to 10 points.
    f.FormatFontSize = c.fontSize > 0 ? c.fontSize : 10;
    RichTextView* view = owner_.host().activeChapterView();
    // The new look and the chapter loaded again over it are laid out and
    // drawn together, once.
    if (view) {
        // Drawing stays suspended and the batch open until after the chapter reload below.
        view->suspendDrawing();
        view->beginBatch();
        scripture::applyLook(view, screenBgr(c.textColour), screenBgr(c.backgroundColour), f.FormatFontSize);
    }
    TxtTamanho->setText(QString::number(c.fontSize));
    pCorTexto->setColour(c.textColour);
    pCorFundo->setColour(c.backgroundColour);
    f.VerseNumberColour = screenBgr(c.verseNumberColour);
    f.LinkColour = screenBgr(c.linkColour);
    f.KeyWordColour = screenBgr(c.keyWordColour);
    pCorNumeracao->setColour(c.verseNumberColour);
    pCorLinks->setColour(c.linkColour);
    pCorChave->setColour(c.keyWordColour);
    // Cleared before the reload so later size edits preview again.
    applying_ = false;
    if (view) owner_.host().reloadActiveChapter();
    if (view) {
        view->endBatch();
        view->resumeDrawing();
    }
}

void FrmConfig::reloadIfChapter() {
    owner_.host().reloadActiveChapter();
}

void FrmConfig::previewFontSize() {
    if (applying_) return;
    RichTextView* view = owner_.host().activeChapterView();
    const auto n = fontSizeNumber(toCp1252(TxtTamanho->text()));
    if (!view || !n) return;  // nothing to show it on, or no size to show
    QTextCharFormat size;
    size.setFontPointSize(usableFontSize(*n));
    view->styleAll(size);
    view->setSelStart(0);
}

void FrmConfig::PicAv_Click() {
    // Starts from the box's number, or owner_.current().fontSize if the text is no number; "12"
    // becomes "13", and nothing changes at kLargestFontSize or above.
    const int n = fontSizeNumber(toCp1252(TxtTamanho->text())).value_or(owner_.current().fontSize);
    if (n >= kLargestFontSize) return;
    TxtTamanho->setText(QString::number(n + 1));
}

void FrmConfig::PicVol_Click() {
    const int n = fontSizeNumber(toCp1252(TxtTamanho->text())).value_or(owner_.current().fontSize);
    // Nothing changes at kSmallestFontSize or below; "12" becomes "11". The new text then triggers
    // previewFontSize.
    if (n <= kSmallestFontSize) return;
    TxtTamanho->setText(QString::number(n - 1));
}

void FrmConfig::colourBox_Click(ColourBox* box) {
    const auto picked = PickColour(this);
    if (!picked) return;  // cancelled: nothing changes
    box->setColour(*picked);
    scripture::ActiveFormatting& f = owner_.formatting();
    // shown is the colour in the form the view and the formatting fields take.
    const uint32_t shown = screenBgr(*picked);
    RichTextView* view = owner_.host().activeChapterView();
    if (box == pCorTexto) {
        // With no chapter view the text colour is only kept in the box.
        if (!view) return;
        QTextCharFormat colour;
        colour.setForeground(screenColour(*picked));
        view->styleAll(colour);
        view->setSelStart(0);
        // Loaded again over the new colour, the verse numbers and the marks
        // keep their own colours in the preview.
        reloadIfChapter();
        return;
    }
    if (box == pCorFundo) {
        // The background is set on the view directly; no reload is needed for it.
        if (view) view->setBackColor(shown);
        return;
    }
    // The other four colours live in owner_.formatting() and show only once the chapter is loaded
    // again.
    if (box == pCorMarcador) f.MarkerColour = shown;
    else if (box == pCorLinks) f.LinkColour = shown;
    else if (box == pCorChave) f.KeyWordColour = shown;
    else if (box == pCorNumeracao) f.VerseNumberColour = shown;
    reloadIfChapter();
}

void FrmConfig::Cmdaplicar_Click() {
    // Saves first, then reads the file back, so the dialog and the current settings show what was
    // stored; then applies them and closes with Accepted.
    SaveSettings();
    GetSettings();
    copyToCurrentSettings();
    SetCorAtual();
    done(QDialog::Accepted);
    // The chapter is loaded once more after the dialog has closed.
    reloadIfChapter();
}

void FrmConfig::CmdCancelar_Click() {
    // Rereading the file and applying it undoes every preview made since the dialog opened.
    GetSettings();
    copyToCurrentSettings();
    SetCorAtual();
    done(QDialog::Rejected);
}

void FrmConfig::CmdDefinir_Click() {
    // Factory size, colours and voice, keeping only the tip flag; nothing is written to the file
    // until Aplicar.
    Settings s = factorySettings();
    s.tipOff = cDica->isChecked();
    setValues(s);
    copyToCurrentSettings();
    SetCorAtual();
    reloadIfChapter();
}

void FrmConfig::Command1_Click() {
    // Handed straight to the host; no confirmation is asked here.
    owner_.host().clearAllMarks();
}

void FrmConfig::keyPressEvent(QKeyEvent* e) {
    // Escape is "Cancelar"; the close box only closes.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        CmdCancelar->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmConfig::showEvent(QShowEvent* e) {
    // Recentred on each showing; focus then goes to the first colour box, where the Tab order
    // starts.
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
    pCorMarcador->setFocus(Qt::ActiveWindowFocusReason);
}

void FrmConfig::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // Formatar Texto: the monitor, the frames of the colour boxes, the font size.
    drawHeading(p, QStringLiteral("Formatar Texto"), 14, width());
    // The pixmaps are rendered on the first paint at the device pixel ratio and reused afterwards.
    if (monitor_.isNull()) monitor_ = artwork::render(QStringLiteral(":/art/cfg_monitor.svg"), kMonitor.size(), devicePixelRatioF());
    p.drawPixmap(kMonitor.topLeft(), monitor_);
    for (ColourBox* box : {pCorMarcador, pCorTexto, pCorFundo, pCorNumeracao, pCorLinks, pCorChave}) {
        const bool focused = box->hasFocus();
        // The focused box's frame is drawn 2 pixels wide in kFocus; the focusChanged connection in
        // the constructor triggers this repaint.
        p.setPen(QPen(focused ? kFocus : kFrame, focused ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(box->geometry()).adjusted(-3.5, -3.5, 3.5, 3.5), 2, 2);
    }
    // PicVol's arrow points left, PicAv's right.
    drawArrow(p, PicVol->geometry(), true);
    drawArrow(p, PicAv->geometry(), false);
    p.setPen(QPen(kFrame, 1));
    p.drawRoundedRect(QRectF(TxtTamanho->geometry()).adjusted(-2.5, -2.5, 2.5, 2.5), 2, 2);
    // Sintetizador de Voz, with its picture beside the options.
    drawHeading(p, QStringLiteral("Sintetizador de Voz"), 326, width());
    if (voice_.isNull()) voice_ = artwork::render(QStringLiteral(":/art/cfg_voz.svg"), kVoicePicture.size(), devicePixelRatioF());
    p.drawPixmap(kVoicePicture.topLeft(), voice_);
    // A rule above the buttons.
    p.fillRect(QRect(12, CmdDefinir->y() - 9, width() - 24, 1), kFrame);
}

bool FrmConfig::eventFilter(QObject* watched, QEvent* event) {
    // The size box takes the arrow keys (and + and -) for its arrows.
    if (watched == TxtTamanho && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up, Right and + grow the size; Down, Left and - shrink it; the key is consumed, so the
        // read-only box does not move its cursor.
        if (key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Plus) {
            PicAv_Click();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Minus) {
            PicVol_Click();
            return true;
        }
    }
    // Other events, and keys for other watched objects, take the usual path.
    return QDialog::eventFilter(watched, event);
}

}  // namespace settings
