#pragma once
// The style of the text views' scroll bars: each scroll bar is drawn once
// for a given look (size, position, range, state and colours) and drawn
// again from that picture while it stays the same, as when a tab is brought
// forward or a page is shown again. The toolkit draws a tall scroll bar in
// hundreds of small strips, each handed to other threads, which costs more
// than the rest of the view's frame.

#include <QProxyStyle>

class ScrollBarStyle : public QProxyStyle {
public:
    // Over the application's own style.
    ScrollBarStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
