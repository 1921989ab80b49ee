#pragma once
// The splash window shown while the program loads.

#include <QWidget>

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
