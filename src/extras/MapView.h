#pragma once
// The map window's view: a text view whose only content is one picture.
//
// The picture is shown whole at first, fitted into the view. A click shows
// it at its real size around the point clicked, where the user can scroll
// it with the scroll bars, the keys or by dragging it, and a second click
// shows it whole again. Ctrl with the wheel, and the keys + and -, zoom in
// steps; 0 (or Ctrl+0) shows it whole.
//
// In the text the picture keeps a size that fits a printed page, so that
// printing and exporting the view give the whole map on one page.

#include <QImage>
#include <QPixmap>
#include <QPoint>

#include "platform/RichTextView.h"

class MapView : public RichTextView {
    Q_OBJECT
public:
    // Width of the picture on a page, in pixels (1/96 inch): 6.25 inches.
    static constexpr int kPageWidth = 600;
    static constexpr double kMaxZoom = 2.0;
    static constexpr double kZoomStep = 1.25;

    explicit MapView(QWidget* parent = nullptr);

    // Makes the picture file the view's only content, shown whole. When it
    // cannot be read the view is left empty; false then.
    bool showPicture(const QString& path);
    // Empties the view.
    void clearPicture();

    bool hasPicture() const { return !image_.isNull(); }
    QSize pictureSize() const { return image_.size(); }
    // The file shown, or empty.
    QString picturePath() const { return path_; }

    // Whole: fitted into the view, as at first. Otherwise shown at zoom().
    bool showingWhole() const { return whole_; }
    // Pixels of the view per pixel of the picture.
    double zoom() const;
    // The size the picture is shown at, in pixels of the view.
    QSizeF shownSize() const;

    void showWhole();
    // Shows the picture at `factor` of its size (at least the whole view's
    // factor, at most kMaxZoom), keeping the point of the picture under
    // `anchor` (a point of the viewport) where it is.
    void zoomTo(double factor, QPointF anchor);
    void zoomTo(double factor);

    // Draws the picture into a rectangle of the view (used by its layout).
    void drawPicture(class QPainter* p, const QRectF& rect);

signals:
    // The picture was shown whole, or zoomed.
    void zoomChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class Handler;
    double fitFactor() const;
    QSizeF available() const;
    void relayout();
    void updatePointer();
    QPointF pictureOrigin() const;

    Handler* handler_;
    QImage image_;
    QString path_;
    QPixmap cache_;
    bool whole_ = true;
    double factor_ = 1;
    // A press of the left button, until it ends as a click or a drag.
    bool leftPressed_ = false;
    bool dragging_ = false;
    bool relayingOut_ = false;
    QPoint pressAt_;
    QPoint lastDrag_;
};
