#include "platform/RichTextView.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

#include "platform/Colors.h"
#include "platform/ScrollBarStyle.h"

namespace {

std::u16string_view view(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
}

formatted::Rgb rgb(const QColor& c) {
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

// Character formats as the description has them, with what a format leaves
// unset taken from the view, as the view draws it.
class FormatDescriber {
public:
    FormatDescriber(const QFont& base, const QColor& text) : base_(base), text_(text) {}

    formatted::Format operator()(const QTextCharFormat& f) {
        formatted::Format out;
        const QFont font = f.font().resolve(base_);
        out.font = family(font);
        out.points = f.fontPointSize() > 0 ? f.fontPointSize() : QFontInfo(font).pointSizeF();
        const QBrush fg = f.foreground();
        out.color = rgb(fg.style() == Qt::NoBrush ? text_ : fg.color());
        const QBrush bg = f.background();
        if (bg.style() != Qt::NoBrush && bg.color().alpha() > 0) out.background = rgb(bg.color());
        out.bold = f.fontWeight() > QFont::Medium;
        out.italic = f.fontItalic();
        out.underline = f.fontUnderline();
        return out;
    }

private:
    // The family the font is drawn with, which is the name a word
    // processor knows, rather than an alias such as "Sans Serif".
    std::string family(const QFont& font) {
        const QString key = font.families().join(u',');
        auto it = families_.find(key);
        if (it == families_.end()) it = families_.insert(key, QFontInfo(font).family().toStdString());
        return *it;
    }

    QFont base_;
    QColor text_;
    QHash<QString, std::string> families_;
};

// The picture of an image character as JPEG data: the stored bytes when
// they already are JPEG, otherwise the image encoded, transparency shown
// over white as on the page.
std::optional<formatted::Picture> describePicture(const QTextDocument* d, const QTextImageFormat& f) {
    const QVariant res = d->resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage image;
    QByteArray bytes;
    if (res.typeId() == QMetaType::QImage) image = res.value<QImage>();
    else if (res.typeId() == QMetaType::QPixmap) image = res.value<QPixmap>().toImage();
    else if (res.typeId() == QMetaType::QByteArray) {
        bytes = res.toByteArray();
        image.loadFromData(bytes);
    }
    if (image.isNull()) return std::nullopt;
    formatted::Picture pic;
    pic.width = image.width();
    pic.height = image.height();
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        pic.jpeg = bytes.toStdString();
    } else {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        QBuffer buffer(&bytes);
        bytes.clear();
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(90);
        if (!writer.write(flat)) return std::nullopt;
        pic.jpeg = bytes.toStdString();
    }
    // The size it is shown at; one side given keeps the picture's proportions.
    const double w = f.width(), h = f.height();
    if (w > 0 && h > 0) {
        pic.shownWidth = qRound(w);
        pic.shownHeight = qRound(h);
    } else if (w > 0) {
        pic.shownWidth = qRound(w);
        pic.shownHeight = qRound(w * pic.height / pic.width);
    } else if (h > 0) {
        pic.shownHeight = qRound(h);
        pic.shownWidth = qRound(h * pic.width / pic.height);
    }
    return pic;
}

bool sameOptions(const QTextOption& a, const QTextOption& b) {
    return a.alignment() == b.alignment() && a.flags() == b.flags() && a.wrapMode() == b.wrapMode() &&
           a.tabStopDistance() == b.tabStopDistance() && a.tabs() == b.tabs() &&
           a.textDirection() == b.textDirection() && a.useDesignMetrics() == b.useDesignMetrics();
}

// The places where the character format changes in a paragraph, and the formats.
QList<std::pair<int, QTextCharFormat>> formatRuns(const QTextBlock& block) {
    QList<std::pair<int, QTextCharFormat>> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (runs.isEmpty() || runs.last().second != f.charFormat()) runs.append({f.position(), f.charFormat()});
    }
    return runs;
}

// Whether two texts show exactly alike: the same document settings, and the
// same paragraphs with the same text and formats, character for character.
// Only plain paragraphs are compared; anything else (frames, lists) is taken
// for a difference.
bool showsAlike(const QTextDocument& a, const QTextDocument& b) {
    if (a.characterCount() != b.characterCount() || a.blockCount() != b.blockCount()) return false;
    if (a.defaultFont() != b.defaultFont() || a.documentMargin() != b.documentMargin() ||
        a.pageSize() != b.pageSize() || a.indentWidth() != b.indentWidth() ||
        a.defaultStyleSheet() != b.defaultStyleSheet() || !sameOptions(a.defaultTextOption(), b.defaultTextOption()) ||
        a.rootFrame()->frameFormat() != b.rootFrame()->frameFormat())
        return false;
    if (!a.rootFrame()->childFrames().isEmpty() || !b.rootFrame()->childFrames().isEmpty()) return false;
    // The whole text at once, then the formats paragraph by paragraph.
    if (a.toRawText() != b.toRawText()) return false;
    for (QTextBlock x = a.begin(), y = b.begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        if (x.textList() || y.textList()) return false;
        if (x.blockFormat() != y.blockFormat() || x.charFormat() != y.charFormat() || formatRuns(x) != formatRuns(y))
            return false;
    }
    return true;
}

}  // namespace

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setMouseTracking(true);
    // The windows that hold a view bring their own context menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    document()->setDocumentMargin(2);
    auto* bars = new ScrollBarStyle;
    bars->setParent(this);
    verticalScrollBar()->setStyle(bars);
    horizontalScrollBar()->setStyle(bars);
    // Any change to the shown text (formats too) makes its recipe unknown.
    connect(this, &QTextEdit::textChanged, this, [this] { made_.reset(); });
}

// ---- the text being worked on ---------------------------------------------

QTextDocument* RichTextView::doc() const {
    return pending_ ? pending_ : document();
}

QTextCursor RichTextView::caret() const {
    return pending_ ? pendingCaret_ : textCursor();
}

void RichTextView::setCaret(const QTextCursor& c, bool scroll) {
    if (pending_) {
        pendingCaret_ = c;
        return;
    }
    setTextCursor(c);
    if (scroll) ensureCursorVisible();
}

QTextDocument* RichTextView::freshDocument() const {
    const QTextDocument* model = doc();
    auto* d = new QTextDocument(const_cast<RichTextView*>(this));
    d->setUndoRedoEnabled(false);
    d->setDefaultFont(model->defaultFont());
    d->setDefaultTextOption(model->defaultTextOption());
    d->setDocumentMargin(model->documentMargin());
    d->rootFrame()->setFrameFormat(model->rootFrame()->frameFormat());
    // Laid out at the width it will be shown at, so that it is laid out once.
    d->setPageSize(document()->pageSize());
    return d;
}

void RichTextView::ensurePending() {
    if (batch_ == 0 || pending_) return;
    makePending();
}

void RichTextView::makePending() {
    const QTextCursor live = textCursor();
    pending_ = document()->clone(this);
    pending_->setUndoRedoEnabled(false);
    pending_->setPageSize(document()->pageSize());
    pendingCaret_ = QTextCursor(pending_);
    pendingCaret_.setPosition(live.anchor());
    pendingCaret_.setPosition(live.position(), QTextCursor::KeepAnchor);
    if (deferredAll_) styleWhole(*std::exchange(deferredAll_, std::nullopt));
}

void RichTextView::beginBatch() {
    ++batch_;
}

bool RichTextView::madeBefore(const QString& recipe) {
    if (batch_ == 0 || pending_) return false;
    Recipe r{recipe, deferredAll_};
    if (made_ && *made_ == r) {
        deferredAll_.reset();
        return true;
    }
    making_ = std::move(r);
    return false;
}

void RichTextView::endBatch() {
    if (batch_ == 0 || --batch_ > 0) return;
    if (deferredAll_) makePending();
    std::optional<Recipe> recipe = std::exchange(making_, std::nullopt);
    if (!pending_) return;
    // The first text belongs to the widget, which deletes it itself.
    QPointer<QTextDocument> shown = document();
    QTextDocument* next = std::exchange(pending_, nullptr);
    const QTextCursor c = std::exchange(pendingCaret_, QTextCursor());
    if (shown && showsAlike(*shown, *next)) {
        // Nothing changed (a page loaded again as it was): the shown text
        // stays, with its layout, and only the caret moves.
        QTextCursor caret(shown);
        caret.setPosition(c.anchor());
        caret.setPosition(c.position(), QTextCursor::KeepAnchor);
        caret.setCharFormat(c.charFormat());
        delete next;
        setTextCursor(caret);
        ensureCursorVisible();
        // Made again as it was: the same recipe will make it again.
        made_ = std::move(recipe);
        return;
    }
    // A text that is not laid out yet is laid out a screenful at a time.
    made_.reset();
    setDocument(next);
    if (shown && shown->parent() == this) shown->deleteLater();
    QTextCursor caret(next);
    caret.setPosition(c.anchor());
    caret.setPosition(c.position(), QTextCursor::KeepAnchor);
    caret.setCharFormat(c.charFormat());
    setTextCursor(caret);
    ensureCursorVisible();
}

// ---- index mapping ---------------------------------------------------------

const std::vector<int>& RichTextView::breakPositions() const {
    // Found along with the text, in one pass over it.
    if (!breakAtValid_) text();
    return breakAt_;
}

int RichTextView::breaksBefore(int pos) const {
    if (soft_ == 0) return doc()->findBlock(pos).blockNumber();
    const auto& at = breakPositions();
    return int(std::lower_bound(at.begin(), at.end(), pos) - at.begin());
}

void RichTextView::forgetText() {
    cacheValid_ = false;
    breakAtValid_ = false;
}

int RichTextView::docPosToIndex(int pos) const {
    if (pos < 0 || pos >= doc()->characterCount()) return textLength();
    return pos + breaks_.extraBefore(breaksBefore(pos));
}

int RichTextView::indexToDocPos(int index) const {
    const QTextDocument* d = doc();
    if (index <= 0) return 0;
    if (soft_ > 0) {
        // The lines are told apart by their breaks, of either kind.
        const auto& at = breakPositions();
        const int n = int(at.size());
        auto lineStart = [&](int k) { return k == 0 ? 0 : at[size_t(k - 1)] + 1; };
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (lineStart(mid) + breaks_.extraBefore(mid) <= index) lo = mid;
            else hi = mid - 1;
        }
        const int start = lineStart(lo);
        const int offset = index - (start + breaks_.extraBefore(lo));
        const int textLen = (lo < n ? at[size_t(lo)] : d->characterCount() - 1) - start;
        if (offset <= textLen) return start + offset;
        return std::min(start + textLen + 1, d->characterCount() - 1);
    }
    // The paragraph whose text starts at or before the index.
    int lo = 0, hi = d->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        const int start = d->findBlockByNumber(mid).position() + breaks_.extraBefore(mid);
        if (start <= index) lo = mid;
        else hi = mid - 1;
    }
    const QTextBlock block = d->findBlockByNumber(lo);
    const int offset = index - (block.position() + breaks_.extraBefore(lo));
    const int textLen = block.length() - 1;
    if (offset <= textLen) return block.position() + offset;
    // Inside the line break after this paragraph: its first character
    // addresses the break, anything later the next paragraph.
    return std::min(block.position() + textLen + 1, d->characterCount() - 1);
}

QTextCursor RichTextView::rangeCursor(int start, int end) const {
    QTextCursor c(doc());
    c.setPosition(indexToDocPos(start));
    c.setPosition(indexToDocPos(end), QTextCursor::KeepAnchor);
    return c;
}

// ---- text ------------------------------------------------------------------

QString RichTextView::text() const {
    if (cacheValid_) return cache_;
    const QString raw = doc()->toRawText();
    QString out;
    out.reserve(raw.size() + breaks_.count());
    int breakIndex = 0;
    const bool soft = soft_ > 0;
    breakAt_.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QChar::ParagraphSeparator || (soft && c == QChar::LineSeparator)) {
            const auto kind = breakIndex < breaks_.count() ? breaks_.at(breakIndex) : LineBreaks::CrLf;
            out += QString::fromUtf16(LineBreaks::chars(kind));
            breakAt_.push_back(int(i));
            ++breakIndex;
        } else {
            out += c;
        }
    }
    cache_ = out;
    cacheValid_ = true;
    breakAtValid_ = true;
    foldedValid_ = false;
    return out;
}

int RichTextView::textLength() const {
    // Each line break ends a paragraph or is one of the line separators.
    const int lineBreaks = doc()->blockCount() - 1 + soft_;
    return doc()->characterCount() - 1 + breaks_.extraBefore(lineBreaks);
}

void RichTextView::setText(const QString& newText) {
    // The new text takes the format of the first character it replaces.
    QTextCharFormat fmt;
    if (doc()->isEmpty()) {
        if (deferredAll_) {
            // As the caret of a copy would read it: the paragraph's format.
            QTextCursor fresh(doc());
            fresh.setPosition(caret().position());
            fmt = fresh.charFormat();
        } else {
            fmt = caret().charFormat();
        }
    } else {
        QTextCursor first(doc());
        first.setPosition(1, QTextCursor::KeepAnchor);
        fmt = first.charFormat();
    }
    // A format for the whole text still to be given is given to what replaces it.
    if (deferredAll_) fmt.merge(*std::exchange(deferredAll_, std::nullopt));
    std::u16string joined;
    auto kinds = LineBreaks::split(view(newText), &joined);

    beginBatch();
    QTextDocument* fresh = freshDocument();
    if (pending_) delete pending_;
    pending_ = fresh;
    QTextCursor c(fresh);
    c.setBlockCharFormat(fmt);
    c.insertText(QString::fromStdU16String(joined), fmt);
    breaks_.clear();
    breaks_.splice(0, 0, kinds);
    soft_ = 0;
    forgetText();
    pendingCaret_ = QTextCursor(fresh);
    pendingCaret_.setCharFormat(fmt);
    endBatch();
}

// ---- caret and selection -------------------------------------------------

int RichTextView::selStart() const {
    return docPosToIndex(caret().selectionStart());
}

int RichTextView::selLength() const {
    const QTextCursor c = caret();
    return docPosToIndex(c.selectionEnd()) - docPosToIndex(c.selectionStart());
}

QString RichTextView::selText() const {
    const int s = selStart();
    return text().mid(s, selLength());
}

void RichTextView::setSelStart(int index) {
    QTextCursor c(doc());
    c.setPosition(indexToDocPos(std::clamp(index, 0, textLength())));
    setCaret(c, true);
}

void RichTextView::setSelLength(int length) {
    const int start = docPosToIndex(caret().selectionStart());
    const int end = std::clamp(start + std::max(length, 0), 0, textLength());
    setCaret(rangeCursor(start, end), false);
}

void RichTextView::setSelText(const QString& newText) {
    ensurePending();
    QTextCursor c = caret();
    const int firstBreak = breaksBefore(c.selectionStart());
    const int lastBreak = breaksBefore(c.selectionEnd());
    int softRemoved = 0;
    if (soft_ > 0)
        for (QChar ch : c.selectedText()) softRemoved += ch == QChar::LineSeparator;
    std::u16string joined;
    auto kinds = LineBreaks::split(view(newText), &joined);
    c.beginEditBlock();
    c.insertText(QString::fromStdU16String(joined));
    c.endEditBlock();
    breaks_.splice(firstBreak, lastBreak - firstBreak, kinds);
    soft_ -= softRemoved;
    forgetText();
    setCaret(c, false);
}

void RichTextView::appendText(const QString& newText, const QTextCharFormat& format) {
    appendText(newText, format, {}, format);
}

void RichTextView::appendText(const QString& newText, const QTextCharFormat& format,
                              const QList<std::pair<int, int>>& ranges, const QTextCharFormat& rangeFormat) {
    ensurePending();
    std::u16string joined;
    auto kinds = LineBreaks::split(view(newText), &joined);
    QTextCursor c(doc());
    c.movePosition(QTextCursor::End);
    const int base = c.position();
    c.beginEditBlock();
    c.insertText(QString::fromStdU16String(joined), format);
    if (!ranges.isEmpty()) {
        // Index in the text -> position in the paragraphs: a CR LF is one break.
        std::vector<int> docPos(static_cast<size_t>(newText.size()) + 1);
        int pos = base;
        for (qsizetype i = 0; i < newText.size(); ++i) {
            docPos[static_cast<size_t>(i)] = pos;
            if (!(newText[i] == u'\r' && i + 1 < newText.size() && newText[i + 1] == u'\n')) ++pos;
        }
        docPos.back() = pos;
        QTextCursor r(doc());
        for (const auto& [start, length] : ranges) {
            if (start < 0 || length <= 0 || start + length > newText.size()) continue;
            r.setPosition(docPos[static_cast<size_t>(start)]);
            r.setPosition(docPos[static_cast<size_t>(start + length)], QTextCursor::KeepAnchor);
            r.mergeCharFormat(rangeFormat);
        }
    }
    c.endEditBlock();
    breaks_.splice(breaks_.count(), 0, kinds);
    forgetText();
    c.movePosition(QTextCursor::End);
    setCaret(c, false);
}

void RichTextView::appendFormatted(const QString& newText, const QTextCharFormat& format,
                                   const QList<QTextLayout::FormatRange>& ranges, int linesPerParagraph) {
    ensurePending();
    std::u16string joined;
    auto kinds = LineBreaks::split(view(newText), &joined);
    if (linesPerParagraph > 1) {
        // Only every so many breaks (the first among them) starts a
        // paragraph; the others break the line inside it.
        int n = 0;
        for (char16_t& ch : joined)
            if (ch == u'\n' && n++ % linesPerParagraph != 0) {
                ch = u'\u2028';
                ++soft_;
            }
    }
    const QStringView paragraphs(joined.data(), qsizetype(joined.size()));
    // Index in the text -> index in the paragraphs: the CR of a CR LF takes no room.
    qsizetype textAt = 0, joinedAt = 0;
    auto toJoined = [&](qsizetype index) {
        for (; textAt < index; ++textAt)
            if (!(newText[textAt] == u'\r' && textAt + 1 < newText.size() && newText[textAt + 1] == u'\n')) ++joinedAt;
        return joinedAt;
    };
    QTextCursor c(doc());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    qsizetype written = 0, textDone = 0;
    for (const QTextLayout::FormatRange& r : ranges) {
        if (r.start < textDone || r.length <= 0 || r.start + r.length > newText.size()) continue;
        const qsizetype from = toJoined(r.start), to = toJoined(r.start + r.length);
        if (from > written) c.insertText(paragraphs.mid(written, from - written).toString(), format);
        if (to > from) c.insertText(paragraphs.mid(from, to - from).toString(), r.format);
        written = std::max(written, to);
        textDone = r.start + r.length;
    }
    if (written < paragraphs.size()) c.insertText(paragraphs.mid(written).toString(), format);
    c.endEditBlock();
    breaks_.splice(breaks_.count(), 0, kinds);
    forgetText();
    c.movePosition(QTextCursor::End);
    setCaret(c, false);
}

// ---- character formats -----------------------------------------------------

void RichTextView::mergeFormat(const QTextCharFormat& fmt) {
    ensurePending();
    // With a selection the selected characters change; without one, the
    // format of what would be typed at the caret.
    QTextCursor c = caret();
    c.mergeCharFormat(fmt);
    setCaret(c, false);
}

void RichTextView::setSelColor(uint32_t bgr) {
    QTextCharFormat f;
    f.setForeground(colorFromBgr(bgr));
    mergeFormat(f);
}

void RichTextView::setSelFontSize(double points) {
    if (points <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

void RichTextView::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

void RichTextView::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

void RichTextView::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

void RichTextView::setSelBackColor(uint32_t bgr) {
    QTextCharFormat f;
    f.setBackground(colorFromBgr(bgr));
    mergeFormat(f);
}

// ---- finding ---------------------------------------------------------------

int RichTextView::indexOf(const QString& what, int from) const {
    if (what.isEmpty()) return -1;
    const QString all = text();
    if (!foldedValid_ || folded_.size() != all.size()) {
        folded_ = all.toCaseFolded();
        foldedValid_ = folded_.size() == all.size();
    }
    if (!foldedValid_) return static_cast<int>(all.indexOf(what, std::max(from, 0), Qt::CaseInsensitive));
    const QString needle = what.toCaseFolded();
    if (needle.size() != what.size()) return static_cast<int>(all.indexOf(what, std::max(from, 0), Qt::CaseInsensitive));
    return static_cast<int>(folded_.indexOf(needle, std::max(from, 0), Qt::CaseSensitive));
}

int RichTextView::find(const QString& what) {
    if (what.isEmpty()) return -1;
    const QString all = text();
    int from = 0, to = int(all.size());
    if (caret().hasSelection()) {
        from = selStart();
        to = from + selLength();
    }
    const int at = static_cast<int>(all.indexOf(what, from, Qt::CaseInsensitive));
    if (at < 0 || at + what.size() > to) return -1;
    setCaret(rangeCursor(at, at + static_cast<int>(what.size())), true);
    return at;
}

// ---- styling ranges --------------------------------------------------------

int RichTextView::styleOccurrences(const QString& word, const QTextCharFormat& format) {
    if (word.isEmpty()) return 0;
    ensurePending();
    int count = 0;
    QTextCursor c(doc());
    c.beginEditBlock();
    if (word.contains(u'\r') || word.contains(u'\n')) {
        // A word across lines: search the text as it reads, breaks written out.
        const QString all = text();
        for (qsizetype at = all.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
             at = all.indexOf(word, at + word.size(), Qt::CaseInsensitive)) {
            c.setPosition(indexToDocPos(int(at)));
            c.setPosition(indexToDocPos(int(at + word.size())), QTextCursor::KeepAnchor);
            c.mergeCharFormat(format);
            ++count;
        }
    } else {
        for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next()) {
            const QString line = b.text();
            for (qsizetype at = line.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
                 at = line.indexOf(word, at + word.size(), Qt::CaseInsensitive)) {
                c.setPosition(b.position() + int(at));
                c.setPosition(b.position() + int(at + word.size()), QTextCursor::KeepAnchor);
                c.mergeCharFormat(format);
                ++count;
            }
        }
    }
    c.endEditBlock();
    return count;
}

int RichTextView::styleDigits(const QTextCharFormat& format) {
    ensurePending();
    int count = 0;
    QTextCursor c(doc());
    c.beginEditBlock();
    for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next()) {
        const QString line = b.text();
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (line[i] < u'0' || line[i] > u'9') continue;
            qsizetype j = i;
            while (j < n && line[j] >= u'0' && line[j] <= u'9') ++j;
            c.setPosition(b.position() + int(i));
            c.setPosition(b.position() + int(j), QTextCursor::KeepAnchor);
            c.mergeCharFormat(format);
            count += int(j - i);
            i = j;
        }
    }
    c.endEditBlock();
    return count;
}

void RichTextView::styleAll(const QTextCharFormat& format) {
    if (batch_ > 0 && !pending_) {
        // Nothing in the batch has needed a copy of the text yet: the format
        // waits until something does. When a new text replaces the whole
        // (a page loaded again over new colours) no copy is made at all.
        if (deferredAll_) deferredAll_->merge(format);
        else deferredAll_ = format;
        return;
    }
    styleWhole(format);
}

void RichTextView::styleWhole(const QTextCharFormat& format) {
    QTextCursor c(doc());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(format);
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    c.mergeBlockCharFormat(format);
}

void RichTextView::setCaretFormatAtEnd(const QTextCharFormat& format) {
    if (deferredAll_) ensurePending();
    QTextCursor c(doc());
    c.movePosition(QTextCursor::End);
    c.mergeCharFormat(format);
    setCaret(c, true);
}

// ---- look ------------------------------------------------------------------

void RichTextView::setBackColor(uint32_t bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colorFromBgr(bgr));
    setPalette(p);
}

uint32_t RichTextView::backColor() const {
    return bgrFromColor(palette().color(QPalette::Base));
}

formatted::Document RichTextView::formattedText() const {
    const QTextDocument* d = document();
    formatted::Document out;
    const QFont base = d->defaultFont();
    FormatDescriber describe(base, palette().color(QPalette::Text));
    const formatted::Format plain = describe(QTextCharFormat());
    out.font = plain.font;
    out.points = plain.points;
    out.page = rgb(palette().color(QPalette::Base));
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        formatted::Paragraph para;
        para.mark = describe(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                // Equal pictures side by side share one fragment.
                const auto pic = describePicture(d, f.toImageFormat());
                for (QChar c : frag.text())
                    if (c == QChar::ObjectReplacementCharacter && pic) para.pieces.emplace_back(*pic);
                continue;
            }
            // A line broken inside the paragraph is a paragraph of its own
            // in the description, as it is on the page.
            const formatted::Format format = describe(f);
            const QStringList lines = frag.text().split(QChar::LineSeparator);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0) {
                    out.paragraphs.push_back(std::move(para));
                    para = formatted::Paragraph();
                    para.mark = format;
                }
                if (lines[i].isEmpty()) continue;
                para.mark = format;
                para.pieces.emplace_back(formatted::Run{lines[i].toStdString(), format});
            }
        }
        out.paragraphs.push_back(std::move(para));
    }
    return out;
}

int RichTextView::charFromPos(int x, int y) const {
    const QTextDocument* d = document();  // what is on screen
    if (d->isEmpty()) return -1;
    QPointF docPoint(x + horizontalScrollBar()->value(), y + verticalScrollBar()->value());
    // Above or below the text, the nearest line is the first or the last one.
    const QRectF first = d->documentLayout()->blockBoundingRect(d->firstBlock());
    // The empty lines after the last line of text hold no character.
    auto onlyBreaks = [](const QString& t) {
        return std::all_of(t.begin(), t.end(), [](QChar ch) { return ch == QChar::LineSeparator; });
    };
    QTextBlock lastText = d->lastBlock();
    while (lastText.previous().isValid() && onlyBreaks(lastText.text())) lastText = lastText.previous();
    qreal lastBottom = d->documentLayout()->blockBoundingRect(lastText).bottom();
    if (const QTextLayout* l = lastText.layout(); l && l->lineCount() > 1) {
        // Lines broken inside the paragraph: its last line with a character.
        const QString t = lastText.text();
        for (int i = l->lineCount() - 1; i > 0; --i) {
            const QTextLine line = l->lineAt(i);
            if (!onlyBreaks(t.mid(line.textStart(), line.textLength()))) break;
            lastBottom = d->documentLayout()->blockBoundingRect(lastText).top() + l->lineAt(i - 1).rect().bottom();
        }
    }
    docPoint.setY(std::clamp(docPoint.y(), first.top() + 1, std::max(first.top() + 1, lastBottom - 1)));
    const int pos = d->documentLayout()->hitTest(docPoint, Qt::FuzzyHit);
    if (pos < 0) return -1;
    // hitTest answers the gap nearest the point; the character under the
    // point is the one whose box holds it.
    const QTextBlock block = d->findBlock(pos);
    const QTextLayout* layout = block.layout();
    if (!layout) return docPosToIndex(pos);
    const int inBlock = pos - block.position();
    const QString blockText = block.text();
    // A character before the point on the same line, and whether the point is at the line's end.
    const bool charBefore = inBlock > 0 && blockText[inBlock - 1] != QChar::LineSeparator;
    const bool atLineEnd = inBlock >= block.length() - 1 || blockText[inBlock] == QChar::LineSeparator;
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (line.isValid() && charBefore) {
        const QPointF origin = d->documentLayout()->blockBoundingRect(block).topLeft();
        const qreal gapX = origin.x() + line.cursorToX(inBlock);
        if (docPoint.x() < gapX) return docPosToIndex(pos - 1);
    }
    // Past the end of the line: its last character (an empty line has only its break).
    if (atLineEnd && charBefore) return docPosToIndex(pos - 1);
    return docPosToIndex(pos);
}

void RichTextView::setInnerMargins(int left, int right) {
    for (QTextDocument* d : {document(), pending_}) {
        if (!d) continue;
        QTextFrameFormat f = d->rootFrame()->frameFormat();
        f.setLeftMargin(left);
        f.setRightMargin(right);
        d->rootFrame()->setFrameFormat(f);
    }
}

void RichTextView::suspendDrawing() {
    if (suspended_++ == 0) setUpdatesEnabled(false);
}

void RichTextView::resumeDrawing() {
    if (suspended_ == 0) return;
    if (--suspended_ == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
        repaint();
    }
}

void RichTextView::setMousePointer(int pointer) {
    pointer_ = pointer;
    applyPointer();
}

void RichTextView::setMouseIcon(const QCursor& cursor) {
    customCursor_ = cursor;
    applyPointer();
}

void RichTextView::applyPointer() {
    switch (pointer_) {
    case ArrowPointer: viewport()->setCursor(Qt::ArrowCursor); break;
    case CustomPointer: viewport()->setCursor(customCursor_); break;
    default: viewport()->setCursor(Qt::IBeamCursor); break;
    }
}

// ---- events ----------------------------------------------------------------

void RichTextView::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    const QPoint p = e->position().toPoint();
    emit mousePressed(e->button(), p.x(), p.y());
    if (e->button() != Qt::RightButton) QTextEdit::mousePressEvent(e);
}

void RichTextView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit mouseMoved(e->buttons(), p.x(), p.y());
    QTextEdit::mouseMoveEvent(e);
}

void RichTextView::mouseReleaseEvent(QMouseEvent* e) {
    QTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        emit clicked();
    }
}
