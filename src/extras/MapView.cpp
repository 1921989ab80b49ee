#include "extras/MapView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextObjectInterface>
#include <QWheelEvent>
#include <algorithm>

// Lays the picture out at the size the view shows it at, and draws it
// smoothly scaled; the text itself keeps the size for the page.
class MapView::Handler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit Handler(MapView* view) : QObject(view), view_(view) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return view_->shownSize(); }

    void drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
        view_->drawPicture(p, rect);
    }

private:
    MapView* view_;
};

namespace {

// A magnifying glass with a plus: a click here shows the picture larger.
QCursor zoomInCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    p.drawLine(QPointF(8, 12), QPointF(16, 12));
    p.drawLine(QPointF(12, 8), QPointF(12, 16));
    p.end();
    return QCursor(pm, 12, 12);
}

}  // namespace

MapView::MapView(QWidget* parent) : RichTextView(parent), handler_(new Handler(this)) {
    // A picture to look at: nothing to select or type, and the keys scroll.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::StrongFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    document()->setDefaultFont(font);
    setBackColor(0x00FFFFFF);
    updatePointer();
}

bool MapView::showPicture(const QString& path) {
    QByteArray bytes;
    QImage image;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        image.loadFromData(bytes);
    }
    if (image.isNull()) {
        clearPicture();
        return false;
    }
    image_ = image;
    path_ = path;
    cache_ = QPixmap();
    whole_ = true;

    // A fresh text holding the picture alone, in the file's own bytes (what
    // printing and exporting take), laid out and drawn by the handler.
    setText(QString());
    QTextDocument* d = document();
    d->documentLayout()->registerHandler(QTextFormat::ImageObject, handler_);
    const QString name = QStringLiteral("mapa-") + QFileInfo(path).fileName();
    d->addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(kPageWidth);
    f.setHeight(double(kPageWidth) * image_.height() / image_.width());
    // The line under the picture is as low as a font allows.
    f.setFontPointSize(1);
    QTextCursor c(d);
    c.insertImage(f);
    relayout();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    emit zoomChanged();
    return true;
}

void MapView::clearPicture() {
    const bool had = hasPicture() || !document()->isEmpty();
    image_ = QImage();
    path_.clear();
    cache_ = QPixmap();
    whole_ = true;
    leftPressed_ = dragging_ = false;
    if (had) setText(QString());
    updatePointer();
    emit zoomChanged();
}

QSizeF MapView::available() const {
    // The whole viewport, as it is without scroll bars, less the text's margins.
    const QSize max = maximumViewportSize();
    const qreal margin = document()->documentMargin();
    return QSizeF(max.width() - 2 * margin - 1, max.height() - 2 * margin - 2);
}

double MapView::fitFactor() const {
    if (!hasPicture()) return 1;
    const QSizeF room = available();
    const double f = std::min({room.width() / image_.width(), room.height() / image_.height(), 1.0});
    return std::max(f, 0.01);
}

double MapView::zoom() const {
    return whole_ ? fitFactor() : factor_;
}

QSizeF MapView::shownSize() const {
    if (!hasPicture()) return QSizeF(0, 0);
    const double z = zoom();
    return QSizeF(std::floor(image_.width() * z), std::floor(image_.height() * z));
}

QPointF MapView::pictureOrigin() const {
    // The caret before the picture stands at its left edge, on its line's top.
    return cursorRect(QTextCursor(document())).topLeft();
}

void MapView::relayout() {
    if (!hasPicture() || relayingOut_) return;
    relayingOut_ = true;
    // Centred while it fits across the view; from the left edge when wider,
    // so that all of it can be scrolled to.
    QTextBlockFormat block;
    block.setAlignment(shownSize().width() <= available().width() ? Qt::AlignHCenter : Qt::AlignLeft);
    QTextCursor(document()).setBlockFormat(block);
    document()->markContentsDirty(0, document()->characterCount());
    // Laid out now, so that the scroll bars know the new size at once.
    document()->documentLayout()->documentSize();
    relayingOut_ = false;
    updatePointer();
    viewport()->update();
}

void MapView::showWhole() {
    if (!hasPicture()) return;
    whole_ = true;
    relayout();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    emit zoomChanged();
}

void MapView::zoomTo(double factor) {
    zoomTo(factor, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void MapView::zoomTo(double factor, QPointF anchor) {
    if (!hasPicture()) return;
    const double fit = fitFactor();
    const double target = std::min(factor, kMaxZoom);
    if (target <= fit * 1.0001) {
        showWhole();
        return;
    }
    // The point of the picture under the anchor stays under it.
    const double before = zoom();
    const QPointF spot = (anchor - pictureOrigin()) / before;
    whole_ = false;
    factor_ = target;
    relayout();
    const QPointF now = pictureOrigin() + spot * factor_;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(now.x() - anchor.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(now.y() - anchor.y()));
    emit zoomChanged();
}

void MapView::drawPicture(QPainter* p, const QRectF& rect) {
    if (image_.isNull()) return;
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const QSize target = (rect.size() * dpr).toSize();
    if (target.width() > image_.width() || target.height() > image_.height()) {
        // Larger than the picture: drawn scaled, only where it is exposed.
        if (cache_.size() != image_.size()) cache_ = QPixmap::fromImage(image_);
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawPixmap(rect, cache_, QRectF(cache_.rect()));
        p->restore();
        return;
    }
    // Smaller: scaled once with care, so that thin lines and small labels
    // stay clean, and kept for the next paints.
    if (cache_.size() != target || !qFuzzyCompare(cache_.devicePixelRatio(), dpr)) {
        cache_ = target == image_.size()
                     ? QPixmap::fromImage(image_)
                     : QPixmap::fromImage(image_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        cache_.setDevicePixelRatio(dpr);
    }
    p->drawPixmap(rect.topLeft(), cache_);
}

void MapView::updatePointer() {
    if (!hasPicture()) {
        viewport()->setCursor(Qt::ArrowCursor);
    } else if (!whole_) {
        viewport()->setCursor(dragging_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    } else if (fitFactor() < 1) {
        static const QCursor zoomIn = zoomInCursor();
        viewport()->setCursor(zoomIn);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

// ---- events ----------------------------------------------------------------

void MapView::resizeEvent(QResizeEvent* e) {
    RichTextView::resizeEvent(e);
    relayout();
    // Shown whole, the picture's size follows the view's.
    if (whole_ && hasPicture()) emit zoomChanged();
}

void MapView::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    // Only the left button does anything here; no other goes further.
    e->accept();
    if (e->button() != Qt::LeftButton || !hasPicture()) return;
    leftPressed_ = true;
    dragging_ = false;
    pressAt_ = lastDrag_ = e->position().toPoint();
}

void MapView::mouseMoveEvent(QMouseEvent* e) {
    if (!leftPressed_) return;
    const QPoint at = e->position().toPoint();
    if (!dragging_ && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        updatePointer();
    }
    if (dragging_) {
        // The picture follows the pointer.
        const QPoint delta = at - lastDrag_;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        lastDrag_ = at;
    }
    e->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !leftPressed_) return;
    leftPressed_ = false;
    const bool click = !dragging_;
    dragging_ = false;
    if (click) {
        // A click: the real size around the point clicked, or the whole map again.
        if (whole_) zoomTo(1.0, e->position());
        else showWhole();
    }
    updatePointer();
    e->accept();
}

void MapView::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        RichTextView::wheelEvent(e);
        return;
    }
    const int steps = e->angleDelta().y();
    if (steps != 0 && hasPicture()) zoomTo(steps > 0 ? zoom() * kZoomStep : zoom() / kZoomStep, e->position());
    e->accept();
}

void MapView::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (hasPicture() && (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
        switch (e->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            zoomTo(zoom() * kZoomStep);
            return;
        case Qt::Key_Minus:
            zoomTo(zoom() / kZoomStep);
            return;
        case Qt::Key_0:
            showWhole();
            return;
        default:
            break;
        }
    }
    RichTextView::keyPressEvent(e);
}

#include "MapView.moc"
