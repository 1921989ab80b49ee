// The colour picker with real presses, drags and keys: black is never
// selected, the pointer is held back where the colour was last allowed,
// "OK" hands the colour back (also on any letter typed), "Cancelar" nothing.

#include <QPushButton>
#include <QtTest>

#include "platform/Colors.h"
#include "settings/FrmColor.h"
#include "settings/SettingsFile.h"
#include "shell/Fixture.h"

using namespace settings;

namespace {

// A point in the middle of band `row` (counted from the top), `across` of the way along it.
QPoint bandPoint(int row, double across) {
    // Bands are 8 pixels tall, so row r has its middle at top + 8r + 4. An across of 0 is the left
    // edge and 1 the last column: row 2 at 0.5 is 20 pixels below the top and halfway along.
    const QRect b = paletteBands();
    return QPoint(b.left() + int(across * (b.width() - 1)), b.top() + row * 8 + 4);
}

// Reads the pixel from the same picture the picker shows and converts it to BGR, the form in which
// the picker reports colours.
uint32_t pictureColour(QPoint p) { return bgrFromColor(QColor(palettePicture().pixel(p))); }

}  // namespace

class TstFrmColor : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmColor> picker_;
    // The palette widget, which receives every press, move and key in these tests.
    PaletteArea* area() { return picker_->pctCircle(); }
    // QCursor works in screen coordinates, so points in the palette are mapped before the pointer
    // is set or compared.
    QPoint global(QPoint inArea) { return area()->mapToGlobal(inArea); }

private slots:
    // A fresh picker for each test, shown and exposed before any event is sent to it.
    void init() {
        picker_ = std::make_unique<FrmColor>();
        picker_->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker_.get()));
    }
    void cleanup() {
        // Releases any button a test left pressed, so a drag cannot carry over. This needs picker_
        // to exist, which is why the modal test recreates it.
        QTest::mouseRelease(area(), Qt::LeftButton);
        picker_.reset();
    }

    void theWindowAndItsParts() {
        QCOMPARE(picker_->windowTitle(), QString("Orvalen - Colors"));
        QCOMPARE(picker_->size(), QSize(416, 291));
        QCOMPARE(area()->geometry(), QRect(-8, -10, 382, 324));
        QCOMPARE(picker_->pctColorOver()->geometry(), QRect(240, 24, 58, 39));
        QCOMPARE(picker_->pctColorSelected()->geometry(), QRect(240, 66, 58, 39));
        QCOMPARE(picker_->sbOK()->text(), QString("OK"));
        QCOMPARE(picker_->CmdCancelar()->text(), QString("Cancelar"));
        // Both boxes start with the system's window colour, as that reference.
        QCOMPARE(picker_->pctColorOver()->colour(), kSystemWindowColour);
        QCOMPARE(picker_->selectedColour(), kSystemWindowColour);
    }

    void thePalettePicture() {
        const QImage& img = palettePicture();
        QCOMPARE(img.size(), QSize(443, 314));
        // Black is the black band's alone; the other bands are never black.
        const QRect black = paletteBlackBand();
        // The black band lies in the lower half of the bands and ends above their last row.
        QVERIFY(black.top() > paletteBands().top() + paletteBands().height() / 2);
        QVERIFY(black.bottom() < paletteBands().bottom());
        // Every third column of every row is checked, so a black pixel outside the band, or a
        // non-black one inside it, fails with its position.
        for (int y = paletteBands().top(); y <= paletteBands().bottom(); ++y)
            for (int x = paletteBands().left(); x <= paletteBands().right(); x += 3) {
                const bool isBlack = pictureColour({x, y}) == 0;
                QVERIFY2(isBlack == black.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        // Bright hues at the top: the first bands are light and colourful.
        const QColor top(img.pixel(bandPoint(4, 0.0)));
        // Row 4 at its left edge must be bright and redder than it is blue.
        QVERIFY(top.value() > 240 && top.red() > top.blue());
        // Greys above the black band.
        const QColor grey(img.pixel(bandPoint(23, 0.5)));
        // Row 23 must be grey, with equal red, green and blue.
        QCOMPARE(grey.red(), grey.green());
        QCOMPARE(grey.green(), grey.blue());
    }

    void aPressPicksTheColourUnderThePointer() {
        const QPoint p = bandPoint(6, 0.3);
        QTest::mousePress(area(), Qt::LeftButton, {}, p);
        QCOMPARE(picker_->selectedColour(), pictureColour(p));
        // The chosen band must not be black, or the press would pick nothing.
        QVERIFY(picker_->selectedColour() != 0);
        // A press with another button picks nothing.
        QTest::mouseRelease(area(), Qt::LeftButton, {}, p);
        const QPoint q = bandPoint(12, 0.7);
        // A right-button press and release leave the left-button choice in place.
        QTest::mousePress(area(), Qt::RightButton, {}, q);
        QTest::mouseRelease(area(), Qt::RightButton, {}, q);
        QCOMPARE(picker_->selectedColour(), pictureColour(p));
    }

    void draggingOntoBlackHoldsThePointerBack() {
        const QPoint start = bandPoint(2, 0.5), last = bandPoint(22, 0.5), black = paletteBlackBand().center();
        QTest::mousePress(area(), Qt::LeftButton, {}, start);
        // A move with the button held selects as it goes and records, in screen coordinates, where
        // the last allowed colour was read.
        QTest::mouseMove(area(), last);
        QCOMPARE(picker_->selectedColour(), pictureColour(last));
        QCOMPARE(picker_->pctColorOver()->colour(), pictureColour(last));
        QCOMPARE(picker_->oldPosition(), std::optional<QPoint>(global(last)));
        // Onto the black band: nothing is taken, and the pointer goes back.
        QCursor::setPos(global(black));
        QTest::mouseMove(area(), black);
        QCOMPARE(picker_->selectedColour(), pictureColour(last));
        QCOMPARE(QCursor::pos(), global(last));
        // Off the palette the colour cannot be read: the same.
        const QPoint outside(area()->width() + 30, 40);
        // Thirty pixels past the palette's right edge no colour can be read, and this is treated
        // like black.
        QTest::mouseMove(area(), outside);
        QCOMPARE(picker_->selectedColour(), pictureColour(last));
        QCOMPARE(QCursor::pos(), global(last));
        QTest::mouseRelease(area(), Qt::LeftButton, {}, last);
        // After the drag ends, the pointer shape is back to the ordinary arrow.
        QCOMPARE(area()->cursor().shape(), Qt::ArrowCursor);
    }

    void movingWithoutAButtonShowsTheColourOnly() {
        const QPoint p = bandPoint(10, 0.1);
        // With no button held, the hover box follows the pointer while the selection keeps its
        // starting value.
        QTest::mouseMove(area(), p);
        QCOMPARE(picker_->pctColorOver()->colour(), pictureColour(p));
        QCOMPARE(picker_->selectedColour(), kSystemWindowColour);
        // Over black the hover box shows black, and the pointer is left alone.
        const QPoint black = paletteBlackBand().center();
        QCursor::setPos(global(black));
        QTest::mouseMove(area(), black);
        QCOMPARE(picker_->pctColorOver()->colour(), 0u);
        QCOMPARE(picker_->selectedColour(), kSystemWindowColour);
        // Without a drag the picker leaves the pointer where it is, even over black.
        QCOMPARE(QCursor::pos(), global(black));
    }

    void okWithoutTouchingHandsBackTheSystemWindowColour() {
        // If nothing was touched, OK accepts the dialog with the starting colour.
        QTest::mouseClick(picker_->sbOK(), Qt::LeftButton);
        QCOMPARE(picker_->result(), int(QDialog::Accepted));
        QCOMPARE(picker_->pickedColour(), std::optional<uint32_t>(kSystemWindowColour));
    }

    void anyLetterTypedOnOkActsAsOk() {
        const QPoint p = bandPoint(8, 0.6);
        QTest::mousePress(area(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(area(), Qt::LeftButton, {}, p);
        picker_->sbOK()->setFocus();
        // Q stands for any letter: the key goes to the focused OK button and closes the picker
        // with the picked colour.
        QTest::keyClick(picker_->sbOK(), Qt::Key_Q);
        QVERIFY(!picker_->isVisible());
        QCOMPARE(picker_->pickedColour(), std::optional<uint32_t>(pictureColour(p)));
    }

    void cancelHandsBackNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancelar") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the close box") << "close";
    }
    void cancelHandsBackNothing() {
        QFETCH(QString, how);
        const QPoint p = bandPoint(3, 0.2);
        QTest::mousePress(area(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(area(), Qt::LeftButton, {}, p);
        // Each row closes the picker a different way, and in none of them may the colour chosen
        // before come back.
        if (how == "button") QTest::mouseClick(picker_->CmdCancelar(), Qt::LeftButton);
        if (how == "escape") QTest::keyClick(area(), Qt::Key_Escape);
        if (how == "close") picker_->close();
        QVERIFY(!picker_->isVisible());
        QVERIFY(!picker_->pickedColour().has_value());
    }

    void theKeyboardPicksToo() {
        // Keys reach the palette only while it has focus.
        area()->setFocus();
        QVERIFY(area()->hasFocus());
        const QPoint from = area()->keyboardPoint();
        QTest::keyClick(area(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(area(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(area(), Qt::Key_Right);
        const QPoint at = area()->keyboardPoint();
        // Each Shift+Up moves one 8-pixel band and each Right one pixel, so two of the first and
        // one of the second give (1, -16).
        QCOMPARE(at, from + QPoint(1, -16));
        QCOMPARE(picker_->pctColorOver()->colour(), pictureColour(at));
        // Space selects the colour under the keyboard point, as a press would.
        QTest::keyClick(area(), Qt::Key_Space);
        QCOMPARE(picker_->selectedColour(), pictureColour(at));
        // Down onto the black band and Space: nothing is selected.
        while (!paletteBlackBand().contains(area()->keyboardPoint())) QTest::keyClick(area(), Qt::Key_Down);
        QTest::keyClick(area(), Qt::Key_Space);
        QCOMPARE(picker_->pctColorOver()->colour(), 0u);
        QCOMPARE(picker_->selectedColour(), pictureColour(at));
        // Tab reaches "Cancelar" and "OK"; Enter is "OK".
        QTest::keyClick(area(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picker_->CmdCancelar());
        QTest::keyClick(picker_->CmdCancelar(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picker_->sbOK());
        QTest::keyClick(picker_->sbOK(), Qt::Key_Return);
        QCOMPARE(picker_->pickedColour(), std::optional<uint32_t>(pictureColour(at)));
    }

    void pickColourShowsThePickerModally() {
        // Drops the test's own picker, so the one shown modally is the only picker.
        picker_.reset();
        QString title;
        // The callback runs on the next modal window: it picks band 5 and presses OK, so
        // PickColour returns that colour.
        closeNextModal([&](QWidget* box) {
            title = box->windowTitle();
            auto* p = qobject_cast<FrmColor*>(box);
            QVERIFY(p);
            QTest::mousePress(p->pctCircle(), Qt::LeftButton, {}, bandPoint(5, 0.5));
            QTest::mouseRelease(p->pctCircle(), Qt::LeftButton, {}, bandPoint(5, 0.5));
            QTest::mouseClick(p->sbOK(), Qt::LeftButton);
        });
        QCOMPARE(PickColour(nullptr), std::optional<uint32_t>(pictureColour(bandPoint(5, 0.5))));
        QCOMPARE(title, QString("Orvalen - Colors"));
        // Recreated so that cleanup has a palette on which to release the button.
        picker_ = std::make_unique<FrmColor>();
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TstFrmColor)
#include "tst_frmcolor.moc"
