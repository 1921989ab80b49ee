#pragma once
// A clickable picture of the toolbar. At rest it shows whatever picture it
// was last given (the toolbar's own drawing shows through when it is empty).

#include <QPixmap>
#include <QWidget>

class ImageButton : public QWidget {
    Q_OBJECT
public:
    explicit ImageButton(const QString& name, QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

signals:
    void clicked();
    void hovered();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};
