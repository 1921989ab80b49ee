// The map window on its own: the list and the two buttons, the picture in
// the view `Mapas` (shown whole, then closer on a click), a missing picture,
// the clipboard left alone, and printing and exporting what the view holds.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "MapFixture.h"
#include "extras/FrmMapas.h"
#include "extras/MapView.h"
#include "output/Export.h"
#include "output/Print.h"

// Each test builds a fresh QMdiArea holding one maximised FrmMapas and activates it, without a
// main window around it; the pictures come from a temporary directory written once.
class TstMapWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Owns the sub-window and through it the FrmMapas; resetting it deletes the map window.
    std::unique_ptr<QMdiArea> area_;
    // Not owning: it points into area_ and must be cleared whenever area_ is reset.
    FrmMapas* w_ = nullptr;

    FrmMapas& w() { return *w_; }
    MapView* view() { return w_->Mapas(); }
    int selected() { return w_->CmdMapas()->currentIndex(); }
    // Only the file name is compared, since the directory is temporary.
    QString shownFile() { return QFileInfo(view()->picturePath()).fileName(); }
    // The colour in the middle of the top-left quarter of the shown picture.
    QColor shownColour() {
        // The picture sits at the document's start, so the cursor rectangle there gives its
        // top-left in the viewport; for a picture shown at 800 by 600 the sample is taken at that
        // corner plus (200, 150).
        const QImage shot = view()->viewport()->grab().toImage();
        const QPointF origin = view()->cursorRect(QTextCursor(view()->document())).topLeft();
        const QSizeF size = view()->shownSize();
        return shot.pixelColor((origin + QPointF(size.width() / 4, size.height() / 4)).toPoint());
    }

    // The window is shown and its area exposed before Form_Activate, so the view already has its
    // final size when the first map is chosen and fitted.
    void open(const QString& dataDir) {
        area_ = std::make_unique<QMdiArea>();
        area_->resize(1000, 700);
        w_ = new FrmMapas(dataDir, 0xD54600);
        // Set here because a fresh window's title is "Pesquisa".
        w_->setWindowTitle("Mapas");
        area_->addSubWindow(w_);
        w_->showMaximized();
        area_->show();
        // Waits for the area to be exposed, so grabs and sizes read from the view are real ones.
        QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
        w_->Form_Activate();
    }

private slots:
    // Default size; shownWholeThenCloser and exportAndPrintTakeThePicture take these pictures to
    // be 1300 by 975.
    void initTestCase() { QVERIFY(writeMapPictures(dir_.path())); }
    void init() { open(dir_.path()); }
    void cleanup() {
        // The window died with the area, so the raw pointer is cleared.
        area_.reset();
        w_ = nullptr;
    }

    void opensOnTheFirstMap() {
        // Twelve maps, each item starting with its 1-based number.
        QCOMPARE(w().CmdMapas()->count(), 12);
        QCOMPARE(w().CmdMapas()->itemText(0), QString("1 - Jerusalém nos Tempos de Jesus"));
        QCOMPARE(w().CmdMapas()->itemText(11), QString("12 - Relevo da Palestina"));
        QVERIFY(!w().CmdMapas()->isEditable());
        QCOMPARE(w().Label1()->text(), QString("Selecione o mapa:"));
        // Checked through the palette's WindowText role, where the label keeps its colour.
        QCOMPARE(w().Label1()->palette().color(QPalette::WindowText), QColor(0, 70, 213));
        QCOMPARE(w().CmdVoltar()->text(), QString("Voltar"));
        QCOMPARE(w().CmdAvancar()->text(), QString("Avançar"));

        QCOMPARE(selected(), 0);
        QVERIFY(!w().CmdVoltar()->isEnabled());
        QVERIFY(w().CmdAvancar()->isEnabled());
        QCOMPARE(shownFile(), QString("map1.jpg"));
        QCOMPARE(view()->objectName(), QString("Mapas"));
        // Map 1's own colour, so the right picture is really drawn, not only named.
        QVERIFY(near(shownColour(), mapColour(1)));
    }

    // Without Form_Activate the list selects nothing (-1) and the view holds no picture, yet
    // Avançar is already enabled.
    void nothingSelectedBeforeActivation() {
        FrmMapas fresh(dir_.path(), 0xD54600);
        QCOMPARE(fresh.windowTitle(), QString("Pesquisa"));
        QCOMPARE(fresh.CmdMapas()->currentIndex(), -1);
        QVERIFY(!fresh.Mapas()->hasPicture());
        QVERIFY(!fresh.CmdVoltar()->isEnabled());
        QVERIFY(fresh.CmdAvancar()->isEnabled());
    }

    void avancarToTheEndAndVoltarBack() {
        // Index i shows file map(i+1).jpg, e.g. index 11 shows map12.jpg; Avançar turns off only
        // there.
        for (int i = 1; i <= 11; ++i) {
            QTest::mouseClick(w().CmdAvancar(), Qt::LeftButton);
            QCOMPARE(selected(), i);
            QCOMPARE(shownFile(), QString("map%1.jpg").arg(i + 1));
            QVERIFY(w().CmdVoltar()->isEnabled());
            QCOMPARE(w().CmdAvancar()->isEnabled(), i != 11);
        }
        QVERIFY(near(shownColour(), mapColour(12)));
        // At the end the button takes no press.
        QTest::mouseClick(w().CmdAvancar(), Qt::LeftButton);
        QCOMPARE(selected(), 11);

        // The way back down to index 0, where Voltar turns off.
        for (int i = 10; i >= 0; --i) {
            QTest::mouseClick(w().CmdVoltar(), Qt::LeftButton);
            QCOMPARE(selected(), i);
            QCOMPARE(shownFile(), QString("map%1.jpg").arg(i + 1));
            QVERIFY(w().CmdAvancar()->isEnabled());
            QCOMPARE(w().CmdVoltar()->isEnabled(), i != 0);
        }
        // At the start Voltar takes no press either.
        QTest::mouseClick(w().CmdVoltar(), Qt::LeftButton);
        QCOMPARE(selected(), 0);
        QVERIFY(near(shownColour(), mapColour(1)));
    }

    void choosingInTheList() {
        QComboBox* list = w().CmdMapas();
        // The list takes keys only with focus.
        list->setFocus();
        // End jumps to the last map and both buttons follow the list, just as with clicks.
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(selected(), 11);
        QVERIFY(!w().CmdAvancar()->isEnabled());
        QVERIFY(w().CmdVoltar()->isEnabled());
        QCOMPARE(shownFile(), QString("map12.jpg"));

        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(selected(), 0);
        QVERIFY(w().CmdAvancar()->isEnabled());
        QVERIFY(!w().CmdVoltar()->isEnabled());
        QCOMPARE(shownFile(), QString("map1.jpg"));

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(selected(), 1);
        QVERIFY(w().CmdAvancar()->isEnabled());
        QVERIFY(w().CmdVoltar()->isEnabled());
        QVERIFY(near(shownColour(), mapColour(2)));

        // Choosing again the map shown shows it again (from the top, whole).
        view()->zoomTo(1.0);
        w().Form_Activate();
        w().Form_Activate();
        QCOMPARE(selected(), 0);
        QVERIFY(view()->showingWhole());
    }

    void missingPictureLeavesTheViewEmpty() {
        QTemporaryDir gaps;
        // With map 3 given in the list and map4.jpg overwritten below, maps 3 and 4 both lack a
        // readable picture.
        QVERIFY(writeMapPictures(gaps.path(), QSize(400, 300), {3}));
        // map4.jpg is there but is no picture.
        QFile damaged(QDir(gaps.path()).filePath("map4.jpg"));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("não é uma figura");
        damaged.close();
        // Rebuilds the window over the directory with gaps.
        cleanup();
        open(gaps.path());

        // Set before any loading and checked at the end, so neither loading nor failing to load
        // may pass through the clipboard.
        QApplication::clipboard()->setText("texto copiado pelo usuário");
        QCOMPARE(shownFile(), QString("map1.jpg"));
        w().CmdMapas()->setFocus();
        QTest::keyClick(w().CmdMapas(), Qt::Key_Down);
        QCOMPARE(shownFile(), QString("map2.jpg"));
        for (int map : {3, 4}) {
            QTest::keyClick(w().CmdMapas(), Qt::Key_Down);
            // Index is map number minus one.
            QCOMPARE(selected(), map - 1);
            QVERIFY(!view()->hasPicture());
            QVERIFY(view()->document()->isEmpty());
            // An empty view may have no paragraphs or one with no pieces; both are accepted.
            QVERIFY(view()->formattedText().paragraphs.empty() ||
                    view()->formattedText().paragraphs.front().pieces.empty());
            // The list and the buttons follow all the same.
            QVERIFY(w().CmdVoltar()->isEnabled());
            QVERIFY(w().CmdAvancar()->isEnabled());
            const QImage shot = view()->viewport()->grab().toImage();
            // The empty viewport's centre is white within a tolerance of 2.
            QVERIFY(near(shot.pixelColor(shot.width() / 2, shot.height() / 2), Qt::white, 2));
        }
        // From map 4, index 3, Avançar reaches map5.jpg, which loads normally.
        QTest::mouseClick(w().CmdAvancar(), Qt::LeftButton);
        QCOMPARE(shownFile(), QString("map5.jpg"));
        // The clipboard was never touched.
        QCOMPARE(QApplication::clipboard()->text(), QString("texto copiado pelo usuário"));
    }

    void shownWholeThenCloser() {
        QScrollBar* h = view()->horizontalScrollBar();
        QScrollBar* v = view()->verticalScrollBar();
        // Whole at first: inside the view, with nothing to scroll.
        QVERIFY(view()->showingWhole());
        QSizeF shown = view()->shownSize();
        // Fits inside the viewport on both axes.
        QVERIFY(shown.width() <= view()->viewport()->width() && shown.height() <= view()->viewport()->height());
        // And fills it within 8 pixels on at least one axis, so it is scaled to fit, not left
        // small.
        QVERIFY(shown.width() >= view()->viewport()->width() - 8 || shown.height() >= view()->viewport()->height() - 8);
        // Aspect ratio 1300/975, about 1.333, kept within 0.01.
        QVERIFY(std::abs(shown.width() / shown.height() - 1300.0 / 975.0) < 0.01);
        QVERIFY(!h->isVisible() && !v->isVisible());
        QCOMPARE(w().LblDica()->text(), QString("Clique no mapa para vê-lo ampliado."));

        // A click on the cross's right arm: the real size, that point kept under the pointer.
        const QPointF origin = view()->cursorRect(QTextCursor(view()->document())).topLeft();
        // Three quarters across and halfway down lies on the cross's right arm in the fixture
        // pictures.
        const QPoint at = (origin + QPointF(shown.width() * 0.75, shown.height() / 2)).toPoint();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!view()->showingWhole());
        QCOMPARE(view()->zoom(), 1.0);
        QCOMPARE(view()->shownSize(), QSizeF(1300, 975));
        // At full size the 1300 by 975 picture overflows the viewport, so both scroll bars appear.
        QVERIFY(h->isVisible() && v->isVisible());
        QVERIFY(h->maximum() > 0 && v->maximum() > 0);
        const QImage shot = view()->viewport()->grab().toImage();
        // The same viewport point is still on the dark arm, which shows the clicked point stayed
        // under the pointer; 30 pixels lower is the map's own colour.
        QVERIFY(near(shot.pixelColor(at), QColor(20, 20, 20), 40));              // on the arm
        QVERIFY(near(shot.pixelColor(at + QPoint(0, 30)), mapColour(1)));       // just off it
        QCOMPARE(w().LblDica()->text(), QString("Arraste para mover o mapa; clique para vê-lo inteiro."));

        // The keys scroll it.
        view()->setFocus();
        // Only the direction of change is checked, not the step size.
        const int hBefore = h->value(), vBefore = v->value();
        QTest::keyClick(view(), Qt::Key_Left);
        QVERIFY(h->value() < hBefore);
        QTest::keyClick(view(), Qt::Key_PageDown);
        QVERIFY(v->value() > vBefore);
        QTest::keyClick(view(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(view(), Qt::Key_Up);

        // Dragging it moves it with the pointer.
        h->setValue(100);
        v->setValue(100);
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseMove(view()->viewport(), QPoint(280, 290));
        QTest::mouseMove(view()->viewport(), QPoint(250, 260));
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, QPoint(250, 260));
        QCOMPARE(h->value(), 150);
        QCOMPARE(v->value(), 140);
        QVERIFY(!view()->showingWhole());  // a drag is no click

        // A second click shows it whole again.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(view()->showingWhole());
        // Back to exactly the fitted size measured at the start.
        QCOMPARE(view()->shownSize(), shown);
        QVERIFY(!h->isVisible() && !v->isVisible());
    }

    void zoomKeysAndWheel() {
        view()->setFocus();
        // The fit zoom, the base from which the steps below are measured.
        const double whole = view()->zoom();
        QTest::keyClick(view(), Qt::Key_Plus);
        // Plus, with or without Ctrl, multiplies by one kZoomStep.
        QCOMPARE(view()->zoom(), whole * MapView::kZoomStep);
        QTest::keyClick(view(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view()->zoom(), whole * MapView::kZoomStep * MapView::kZoomStep);
        // Two Minus presses undo the two Plus presses and land exactly on the whole view.
        QTest::keyClick(view(), Qt::Key_Minus);
        QTest::keyClick(view(), Qt::Key_Minus);
        QVERIFY(view()->showingWhole());
        // Twelve steps reach past the limit and are held at kMaxZoom.
        for (int i = 0; i < 12; ++i) QTest::keyClick(view(), Qt::Key_Plus);
        QCOMPARE(view()->zoom(), MapView::kMaxZoom);
        // Key 0 goes straight back to the whole view.
        QTest::keyClick(view(), Qt::Key_0);
        QVERIFY(view()->showingWhole());

        // Ctrl with the wheel zooms where the pointer is; the wheel alone scrolls.
        const QPointF at(400, 300);
        // An angle delta of 120 is one wheel notch; with Ctrl it makes one zoom step.
        QWheelEvent up(at, view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view()->viewport(), &up);
        QCOMPARE(view()->zoom(), whole * MapView::kZoomStep);
        const int before = view()->verticalScrollBar()->value();
        // Without Ctrl the notch scrolls down instead; there is room to scroll because the view is
        // enlarged.
        QWheelEvent down(at, view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view()->viewport(), &down);
        QCOMPARE(view()->zoom(), whole * MapView::kZoomStep);
        QVERIFY(view()->verticalScrollBar()->value() > before);
    }

    void followsTheWindowsSize() {
        const QSizeF before = view()->shownSize();
        // The maximised sub-window follows the area; the fit is redone after events, so the check
        // polls.
        area_->resize(700, 500);
        QTRY_VERIFY(view()->shownSize().width() < before.width());
        QVERIFY(view()->showingWhole());
        QVERIFY(view()->shownSize().width() <= view()->viewport()->width());
        QVERIFY(view()->shownSize().height() <= view()->viewport()->height());
        // Still whole after the shrink, so no vertical scroll bar is needed.
        QVERIFY(!view()->verticalScrollBar()->isVisible());
    }

    void smallPictureIsNotBlownUp() {
        QTemporaryDir small;
        // 320 by 240 fits the viewport, so it stays at its natural size, no hint is shown and a
        // click cannot enlarge it.
        QVERIFY(writeMapPictures(small.path(), QSize(320, 240)));
        cleanup();
        open(small.path());
        QCOMPARE(view()->shownSize(), QSizeF(320, 240));
        QVERIFY(w().LblDica()->text().isEmpty());
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(view()->showingWhole());
    }

    // Exporting and printing take the picture the view holds, the file's
    // own JPEG, sized for a page.
    void exportAndPrintTakeThePicture() {
        QFile file(view()->picturePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray jpeg = file.readAll();
        // The RTF gives the picture's pixel size, 1300 by 975, and a goal size in twips, 9000 by
        // 6750, which keeps the same 4:3 ratio.
        const std::string rtf = output::richText(*view());
        QVERIFY(rtf.find("{\\pict\\jpegblip\\picw1300\\pich975\\picwgoal9000\\pichgoal6750") != std::string::npos);
        // The first 48 bytes of the file appear as hex, so the file's own JPEG is embedded rather
        // than a re-encoded one.
        QVERIFY(rtf.find(jpeg.left(48).toHex().toStdString()) != std::string::npos);

        QTemporaryDir out;
        // HighResolution PDF output on A4, written to a temporary file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(out.filePath("mapa.pdf"));
        QVERIFY(output::printView(*view(), printer));
        QFile pdf(out.filePath("mapa.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // One page, holding one picture.
        QCOMPARE(bytes.count("/Type /Page\n"), 1);
        QVERIFY(bytes.contains("/Subtype /Image"));
    }
};

// QTEST_MAIN makes the QApplication, and the moc include is needed because TstMapWindow is
// declared in this .cpp.
QTEST_MAIN(TstMapWindow)
#include "tst_map_window.moc"
