#pragma once
// The pieces the side panels are made of: pictures stretched over a widget,
// the labels of a panel's header, and the panels' fonts and colours.

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

// The menus' and the panels' light blue, and the blue of the bars' labels.
inline const QString kMenuColour = QStringLiteral("rgb(190, 214, 250)");
inline const QString kBarLabelColour = QStringLiteral("rgb(0, 70, 213)");

// Arial at a size in points.
QFont arial(qreal points, bool bold = false);

// A panel painted with a picture of the resources stretched over it; with
// no picture it is left to its background.
class PictureWidget : public QWidget {
public:
    PictureWidget(const QString& name, const QString& resource, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString resource_;
};

class QMdiSubWindow;

// Sets a document window up as the program's tool windows are: deleted when
// closed, the program's icon, Tahoma 8.25 points, and a white body
// ("Picfundo") that it is given and that is returned.
QWidget* toolWindowBody(QMdiSubWindow* window, const QString& objectName, const QString& title);

// A label of a panel's header: its text, colour and place.
QLabel* headerLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, const QString& colour,
                    const QRect& place);
