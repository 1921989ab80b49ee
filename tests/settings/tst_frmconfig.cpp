// The settings dialog with real clicks and keys, over a chapter view that
// stands in for the program's active chapter window, and Settings.ini in a
// folder of its own.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/TextFile.h"
#include "platform/Colors.h"
#include "platform/RichTextView.h"
#include "scripture/ChapterFormatting.h"
#include "settings/FrmColor.h"
#include "settings/FrmConfig.h"
#include "settings/FrmDica.h"
#include "settings/SettingsDialogs.h"
#include "shell/Fixture.h"

using namespace settings;

namespace {

// A chapter as loaded: spaces and CRLF ends around the heading, then three verses, each starting
// with its number and a reference. formatOf finds the first match, so "2.1" and "texto do verso"
// both land in verse 1.
const QString kChapter = QStringLiteral(
    "  \r\nRute  2  \r\n\r\n1 Rute 2.1 texto do verso\r\n2 Rute 2.2 texto do verso\r\n3 Rute 2.3 texto do verso\r\n");

// The program around the dialog: one chapter view, which a reload fills
// and formats again as loading a chapter does.
class Host : public ConfigHost {
public:
    // The only chapter view. Reloads refill it, and formatAt and formatOf read character formats
    // from its document.
    RichTextView view;
    // Must point at the test's formatting before any reload, because reloadActiveChapter
    // dereferences it. init sets it to formatting_, so whatever the dialog previews into that
    // object shows on the next reload.
    scripture::ActiveFormatting* formatting = nullptr;
    // When false, activeChapterView returns null and reloadActiveChapter returns before counting
    // or touching the view.
    bool chapterOpen = true;
    // Counters that let a test check that the dialogs reloaded the chapter, stopped reading or
    // cleared the marks. init zeroes reloads after its own first load.
    int reloads = 0, stops = 0, clears = 0;
    // The override is const but must hand out a writable view, hence the const_cast on the member.
    RichTextView* activeChapterView() const override { return chapterOpen ? const_cast<RichTextView*>(&view) : nullptr; }
    // Puts the plain chapter text back, then formats it with the current ActiveFormatting. Any
    // colour or size previewed into the formatting therefore appears only through this reload.
    void reloadActiveChapter() override {
        if (!chapterOpen) return;
        ++reloads;
        view.setText(kChapter);
        scripture::FormatChapter(&view, QStringLiteral("Rute"), *formatting);
    }
    void stopReading() override { ++stops; }
    void clearAllMarks() override { ++clears; }
};

// Twelve CRLF lines in the order the tests read them: four voice flags, the font size, six colours
// (text, marker, background, link, key word, verse number), then the tip flag. tst_settings_file
// checks that formatSettings(factorySettings()) gives this exact text.
const std::string kFactoryFile =
    "True\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\n65535\r\n16777215\r\n14438420\r\n255\r\n4587700\r\n0\r\n";
// Stored settings unlike the factory ones: ANGELA, size 14, a blue text on
// a light yellow background, a green marker, tip off.
const std::string kStoredFile =
    "False\r\nTrue\r\nFalse\r\nFalse\r\n14\r\n16711680\r\n65280\r\n14745599\r\n255\r\n16711680\r\n32768\r\n1\r\n";

// The format of the character at `index`.
QTextCharFormat formatAt(RichTextView* view, int index) {
    // Cursor over the whole document of the given view.
    QTextCursor c(view->document());
    // QTextCursor::charFormat gives the format of the character before the cursor. So the position
    // is set one past the document position of `index` to read the character at `index` itself.
    c.setPosition(view->indexToDocPos(index) + 1);
    return c.charFormat();
}

// A point in a band of the palette, and the colour there.
QPoint bandPoint(int row) { return QPoint(paletteBands().left() + 60, paletteBands().top() + row * 8 + 4); }
// Reads the same pixel that pickNext presses and turns it into the stored colour form. Expected
// values then follow whatever the palette picture holds, with no colour written into the tests.
uint32_t bandColour(int row) { return bgrFromColor(QColor(palettePicture().pixel(bandPoint(row)))); }

// Picks the colour of band `row` in the picker that is about to open, with
// a real press, then "OK" (or "Cancelar").
void pickNext(int row, bool ok = true) {
    // The lambda runs on the next modal box, which opens inside the click that follows. pickNext
    // must therefore be called before the colour box is clicked, as every test here does.
    closeNextModal([row, ok](QWidget* box) {
        auto* picker = qobject_cast<FrmColor*>(box);
        QVERIFY(picker);
        // Press and release at the same point of the palette picture, as a real click would make.
        QTest::mousePress(picker->pctCircle(), Qt::LeftButton, {}, bandPoint(row));
        QTest::mouseRelease(picker->pctCircle(), Qt::LeftButton, {}, bandPoint(row));
        // `ok` chooses between keeping the picked colour and the picker's Cancelar button.
        QTest::mouseClick(ok ? picker->sbOK() : picker->CmdCancelar(), Qt::LeftButton);
    });
}

// Notes, while it lives, whether a modal box opens, and closes it.
class ModalWatch {
public:
    // Polls every 20 ms for a modal widget and closes any it finds, so that a box opening by
    // mistake cannot block the test while `seen` records it.
    ModalWatch() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                seen = true;
                box->close();
            }
        });
        // The timer runs from construction until the watch is destroyed, so the watch covers
        // exactly its enclosing scope. The tests wait 100 ms inside that scope, about five polls.
        timer_.start();
    }
    bool seen = false;

private:
    QTimer timer_;
};

}  // namespace

// QtTest runs every test function on one object, so init rebuilds the folder, the host, the values
// in effect and the dialogs before each test.
class TstFrmConfig : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Host> host_;
    // The values in effect. startUp and Aplicar write them, and Cancelar and SetCorAtual restore
    // from them.
    CurrentSettings current_;
    // The formatting used to draw the chapter. Colour previews write into it at once, before
    // anything reaches current_ or the file.
    scripture::ActiveFormatting formatting_;
    // Holds references to current_, formatting_ and the host, so it is built after them in init
    // and destroyed first in cleanup.
    std::unique_ptr<SettingsDialogs> dialogs_;

    // The path the dialogs use once setDataDir has pointed them at the temporary folder.
    QString file() const { return dir_->filePath("Settings.ini"); }
    std::string fileText() const { return textfile::readAll(file().toStdString()).value_or("<none>"); }
    // Replaces the whole file with exactly these bytes, with no line ends added.
    void writeFile(const std::string& bytes) {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // When no dialog exists, the tests show that config() builds a new one from the file. So a
    // test closes the dialog and writes the file before calling it to read new contents.
    FrmConfig& config() { return dialogs_->config(); }
    // The dialog on screen, as the menu shows it but without waiting on it.
    FrmConfig& shown() {
        // Shown modeless, so the test keeps control while the dialog is on screen.
        FrmConfig& c = config();
        c.show();
        // QVERIFY returns from the function it is in. Wrapping it in a lambda lets it fail without
        // breaking a function that returns a reference.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&c)); }();
        return c;
    }
    // Format at the first occurrence of `text` in the view's plain text.
    QTextCharFormat formatOf(const QString& text) { return formatAt(&host_->view, int(host_->view.text().indexOf(text))); }
    // The point size of verse 1's text, which size changes reformat on each reload.
    double textSize() { return formatOf("texto do verso").fontPointSize(); }

private slots:
    // The formatting pointer must be set before the first reload, which formats the chapter as a
    // program start would. The reload count is then zeroed so tests count only what the dialogs
    // cause.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        host_ = std::make_unique<Host>();
        // Reset on every test because the members outlive each test function.
        current_ = {};
        formatting_ = {};
        host_->formatting = &formatting_;
        host_->view.resize(600, 300);
        host_->reloadActiveChapter();
        host_->reloads = 0;
        dialogs_ = std::make_unique<SettingsDialogs>(current_, formatting_, *host_, nullptr);
        // Set before any dialog is made, so that every read and write goes to the temporary
        // Settings.ini.
        dialogs_->setDataDir(dir_->path());
    }
    // The dialogs hold a reference to the host, so they go first.
    void cleanup() {
        dialogs_.reset();
        host_.reset();
    }

    void theDialogAndItsControls() {
        FrmConfig& c = shown();
        QCOMPARE(c.windowTitle(), QString("Configuracões da Orvalen"));
        // Exact size and control positions, in pixels.
        QCOMPARE(c.size(), QSize(514, 488));
        QCOMPARE(c.pCorMarcador->geometry(), QRect(123, 58, 29, 20));
        QCOMPARE(c.pCorChave->geometry(), QRect(123, 248, 29, 20));
        const std::pair<const char*, const char*> labels[] = {
            {"LblMarcador", "COR DO MARCADOR DE TEXTO"}, {"LblTexto", "COR DO TEXTO"}, {"LblFundo", "COR DE FUNDO"},
            {"LblNumeracao", "COR DA NUMERAÇÃO DOS VERSÍCULOS"}, {"LblLinks", "COR DOS LINKS DA PESQUISA"},
            {"LblChave", "COR DAS PALAVRAS CHAVES DA PESQUISA"}, {"LblTamanho", "TAMANHO DA FONTE"}};
        // Each label is found by its object name and compared with its Portuguese caption.
        for (auto [name, text] : labels) QCOMPARE(c.findChild<QLabel*>(name)->text(), QString::fromUtf8(text));
        QCOMPARE(c.CmdDefinir->text(), QString("Definir como padrão"));
        QCOMPARE(c.Command1->text(), QString("Limpar todas as marcas da Bíblia"));
        QCOMPARE(c.CmdCancelar->text(), QString("Cancelar"));
        QCOMPARE(c.Cmdaplicar->text(), QString("Aplicar"));
        QCOMPARE(c.OptMauricio->text(), QString("MAURICIO"));
        // While the voice is available, the tip box, the voice list and the install button stay
        // hidden.
        QVERIFY(!c.cDica->isVisible());
        QVERIFY(!c.CmbVoice->isVisible());
        QVERIFY(!c.CmdInstalar->isVisible());
        // Every text fits its control.
        for (QPushButton* b : c.findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->text()));
        // No label may run past the dialog's right edge.
        for (QLabel* l : c.findChildren<QLabel*>())
            QVERIFY2(l->geometry().right() < c.width(), qPrintable(l->text()));
    }

    // A half-written "Settings.ini.tmp" from an interrupted save must be deleted at start.
    // Settings.ini itself must stay byte for byte as written.
    void aLeftoverTemporaryFileIsRemovedAtStart() {
        writeFile(kStoredFile);
        QFile tmp(file() + ".tmp");
        QVERIFY(tmp.open(QIODevice::WriteOnly));
        tmp.write("True\r\nFal");
        tmp.close();
        dialogs_->startUp();
        QVERIFY(!QFileInfo::exists(file() + ".tmp"));
        QCOMPARE(fileText(), std::string(kStoredFile));
    }

    void startUpReadsTheFileAndTakesOverItsColours() {
        writeFile(kStoredFile);
        // Counts configCreated, which startUp must emit exactly once while building the hidden
        // dialog.
        QSignalSpy presets(dialogs_.get(), &SettingsDialogs::configCreated);
        dialogs_->startUp();
        FrmConfig& c = config();
        QVERIFY(!c.isVisible());
        QCOMPARE(presets.count(), 1);
        QVERIFY(c.OptAngela->isChecked());
        QCOMPARE(c.chosenPreset(), QString("Angela"));
        QCOMPARE(c.TxtTamanho->text(), QString("14"));
        QVERIFY(c.tipSwitchedOff());
        QCOMPARE(current_.fontSize, int16_t(14));
        // The stored colour 0xFF0000 appears in the view as QColor(0, 0, 255) below, so stored
        // values hold their bytes in reverse order to red, green, blue.
        QCOMPARE(current_.textColour, 0xFF0000u);
        QCOMPARE(current_.backgroundColour, 14745599u);
        QCOMPARE(formatting_.MarkerColour, 65280u);
        QCOMPARE(formatting_.VerseNumberColour, 32768u);
        QCOMPARE(formatting_.LinkColour, 255u);
        QCOMPARE(formatting_.KeyWordColour, 16711680u);
        // SetCorAtual applies the rest to the chapter window and the boxes.
        dialogs_->SetCorAtual();
        QCOMPARE(host_->view.backColor(), 14745599u);
        QCOMPARE(formatOf("texto do verso").foreground().color(), QColor(0, 0, 255));
        QCOMPARE(textSize(), 14.0);
        // The verse-number colour 32768 shows as QColor(0, 128, 0).
        QCOMPARE(formatOf("2.1").foreground().color(), QColor(0, 128, 0));  // verse numbers
        QCOMPARE(host_->reloads, 1);
        QCOMPARE(host_->view.selStart(), 0);
    }

    // With no file, startUp leaves the factory values: Roberto, size 10, marker 65535, tip not
    // switched off.
    void aMissingOrDamagedFileLeavesWhatCameFirst() {
        dialogs_->startUp();
        QVERIFY(config().OptRoberto->isChecked());
        QCOMPARE(config().TxtTamanho->text(), QString("10"));
        QCOMPARE(current_.markerColour, 65535u);
        QVERIFY(!config().tipSwitchedOff());
        // Closing the shown dialog destroys it, so the next config() reads the file written just
        // after.
        shown().close();
        QVERIFY(!dialogs_->existingConfig());
        // Damaged at the marker colour: the size before it is read, the colours after it are factory.
        writeFile("False\r\nFalse\r\nTrue\r\nFalse\r\n12\r\n255\r\nverde\r\n0\r\n0\r\n0\r\n0\r\n1\r\n");
        FrmConfig& c = config();
        QVERIFY(c.OptMauricio->isChecked());
        QCOMPARE(current_.fontSize, int16_t(12));
        QCOMPARE(current_.textColour, 255u);
        QCOMPARE(current_.markerColour, 65535u);
        QVERIFY(!c.tipSwitchedOff());
        // A size that is no number is shown as it stands; the size in effect stays.
        shown().close();
        // The line "grande" parses, so the box shows it. fontSizeNumber finds no number in it, so
        // the size in effect stays the 12 read before.
        writeFile("True\r\nFalse\r\nFalse\r\nFalse\r\ngrande\r\n0\r\n65535\r\n16777215\r\n14438420\r\n255\r\n4587700\r\n0\r\n");
        QCOMPARE(config().TxtTamanho->text(), QString("grande"));
        QCOMPARE(current_.fontSize, int16_t(12));
    }

    void theArrowsStopAt8And72() {
        FrmConfig& c = shown();
        QCOMPARE(c.TxtTamanho->text(), QString("10"));
        // From 10, three presses give 13, and the chapter text grows at each.
        for (int expected : {11, 12, 13}) {
            // PicAv raises the size by one, and each click reloads the chapter at the new size, so
            // the view follows the box without an Aplicar.
            QTest::mouseClick(c.PicAv, Qt::LeftButton);
            QCOMPARE(c.TxtTamanho->text(), QString::number(expected));
            QCOMPARE(textSize(), double(expected));
        }
        // Set directly so the upper limit is reached without sixty clicks: 71 becomes 72, and a
        // further click leaves 72.
        c.TxtTamanho->setText("71");
        QTest::mouseClick(c.PicAv, Qt::LeftButton);
        QCOMPARE(c.TxtTamanho->text(), QString("72"));
        QTest::mouseClick(c.PicAv, Qt::LeftButton);
        QCOMPARE(c.TxtTamanho->text(), QString("72"));
        QCOMPARE(textSize(), 72.0);
        // Likewise 9 becomes 8, the lower limit, and stays 8.
        c.TxtTamanho->setText("9");
        QTest::mouseClick(c.PicVol, Qt::LeftButton);
        QCOMPARE(c.TxtTamanho->text(), QString("8"));
        QTest::mouseClick(c.PicVol, Qt::LeftButton);
        QCOMPARE(c.TxtTamanho->text(), QString("8"));
        QCOMPARE(textSize(), 8.0);
        // The keyboard: the size box takes the arrow keys, each arrow Space.
        c.TxtTamanho->setFocus();
        // From 8: Up, Up, Down gives 9.
        QTest::keyClick(c.TxtTamanho, Qt::Key_Up);
        QTest::keyClick(c.TxtTamanho, Qt::Key_Up);
        QTest::keyClick(c.TxtTamanho, Qt::Key_Down);
        QCOMPARE(c.TxtTamanho->text(), QString("9"));
        c.PicAv->setFocus();
        // Space on the focused arrow acts as a click: 9 becomes 10.
        QTest::keyClick(c.PicAv, Qt::Key_Space);
        QCOMPARE(c.TxtTamanho->text(), QString("10"));
        // Typing does nothing to the box.
        c.TxtTamanho->setFocus();
        // A typed "5" leaves "10" untouched, so the box only changes through the arrows.
        QTest::keyClicks(c.TxtTamanho, "5");
        QCOMPARE(c.TxtTamanho->text(), QString("10"));
        // Nothing of this reached the file, nor the size in effect.
        QCOMPARE(fileText(), std::string("<none>"));
        QCOMPARE(current_.fontSize, int16_t(10));
    }

    void aColourPreviewAndCancelUndoingIt() {
        writeFile(kStoredFile);
        FrmConfig& c = shown();
        // Paints the stored colours first, so the reload baseline and the later Cancelar compare
        // against kStoredFile's values.
        dialogs_->SetCorAtual();
        const int reloads = host_->reloads;
        // The marker colour: the box, the active value, the chapter again.
        pickNext(5);
        // This click opens the picker that pickNext is waiting for.
        QTest::mouseClick(c.pCorMarcador, Qt::LeftButton);
        QCOMPARE(c.pCorMarcador->colour(), bandColour(5));
        QCOMPARE(formatting_.MarkerColour, bandColour(5));
        // A marker change needs a chapter reload to reach the view, hence exactly one more.
        QCOMPARE(host_->reloads, reloads + 1);
        // The background shows at once.
        pickNext(12);
        QTest::mouseClick(c.pCorFundo, Qt::LeftButton);
        // The background is set on the view directly.
        QCOMPARE(host_->view.backColor(), bandColour(12));
        // The text colour too, and the verse numbers keep theirs.
        pickNext(20);
        QTest::mouseClick(c.pCorTexto, Qt::LeftButton);
        QCOMPARE(formatOf("texto do verso").foreground().color(), colorFromBgr(bandColour(20)));
        // Changing the text colour leaves the verse numbers in the stored 32768.
        QCOMPARE(formatOf("2.1").foreground().color(), QColor(0, 128, 0));
        // The verse numbers' colour.
        pickNext(8);
        QTest::mouseClick(c.pCorNumeracao, Qt::LeftButton);
        QCOMPARE(formatOf("2.1").foreground().color(), colorFromBgr(bandColour(8)));
        // None of it is stored yet.
        QCOMPARE(fileText(), kStoredFile);
        QCOMPARE(current_.markerColour, 65280u);

        // Cancelar closes and destroys the dialog, and puts back every previewed colour from the
        // values in effect.
        QTest::mouseClick(c.CmdCancelar, Qt::LeftButton);
        QVERIFY(!dialogs_->existingConfig());
        QCOMPARE(formatting_.MarkerColour, 65280u);
        QCOMPARE(host_->view.backColor(), 14745599u);
        QCOMPARE(formatOf("texto do verso").foreground().color(), QColor(0, 0, 255));
        QCOMPARE(formatOf("2.1").foreground().color(), QColor(0, 128, 0));
        QCOMPARE(fileText(), kStoredFile);
    }

    // With the picker cancelled, the link box and formatting_ keep the factory 14438420, and no
    // reload happens.
    void cancellingThePickerChangesNothing() {
        FrmConfig& c = shown();
        const int reloads = host_->reloads;
        pickNext(5, false);
        QTest::mouseClick(c.pCorLinks, Qt::LeftButton);
        QCOMPARE(c.pCorLinks->colour(), 14438420u);
        QCOMPARE(formatting_.LinkColour, 14438420u);
        QCOMPARE(host_->reloads, reloads);
    }

    void definirComoPadraoThenCancelar() {
        writeFile(kStoredFile);
        FrmConfig& c = shown();
        QSignalSpy presets(&c, &FrmConfig::presetChosen);
        // Definir loads the factory values into the open dialog and previews them, size included.
        // current_.fontSize becomes 10, but nothing is saved and the tip flag keeps its stored
        // value.
        QTest::mouseClick(c.CmdDefinir, Qt::LeftButton);
        QVERIFY(c.isVisible());
        QVERIFY(c.OptRoberto->isChecked());
        QCOMPARE(presets.value(0).value(0).toString(), QString("Roberto"));
        QCOMPARE(c.TxtTamanho->text(), QString("10"));
        QCOMPARE(c.pCorMarcador->colour(), 65535u);
        QVERIFY(c.tipSwitchedOff());  // the tip flag is not touched
        QCOMPARE(current_.fontSize, int16_t(10));
        QCOMPARE(current_.backgroundColour, 16777215u);
        QCOMPARE(host_->view.backColor(), 16777215u);
        QCOMPARE(textSize(), 10.0);
        QCOMPARE(fileText(), kStoredFile);  // nothing saved

        // Cancelar brings back the stored values (14, background 14745599) and emits presetChosen
        // again, now with Angela.
        QTest::mouseClick(c.CmdCancelar, Qt::LeftButton);
        QCOMPARE(current_.fontSize, int16_t(14));
        QCOMPARE(current_.backgroundColour, 14745599u);
        QCOMPARE(host_->view.backColor(), 14745599u);
        QCOMPARE(textSize(), 14.0);
        QCOMPARE(presets.value(1).value(0).toString(), QString("Angela"));
        QCOMPARE(fileText(), kStoredFile);
    }

    void aplicarWritesTheTwelveLines() {
        FrmConfig& c = shown();
        // Aplicar on an untouched factory dialog writes kFactoryFile and closes the dialog.
        QTest::mouseClick(c.Cmdaplicar, Qt::LeftButton);
        QCOMPARE(fileText(), kFactoryFile);
        QVERIFY(!dialogs_->existingConfig());
        // A changed size and colour are stored; the next dialog reads them.
        FrmConfig& again = shown();
        // Size 10 to 11, key-word colour from band 0, voice Carol, which is written as voice 3.
        QTest::mouseClick(again.PicAv, Qt::LeftButton);
        pickNext(0);
        QTest::mouseClick(again.pCorChave, Qt::LeftButton);
        QTest::mouseClick(again.OptCarol, Qt::LeftButton);
        QTest::mouseClick(again.Cmdaplicar, Qt::LeftButton);
        Settings stored;
        // The written file is parsed back to check each value on its own line.
        QCOMPARE(parseSettings(fileText(), stored).status, ReadStatus::Complete);
        QCOMPARE(stored.fontSize, std::string("11"));
        QCOMPARE(stored.keyWordColour, bandColour(0));
        QCOMPARE(stored.voice, 3);
        QCOMPARE(current_.fontSize, int16_t(11));
        QCOMPARE(formatting_.KeyWordColour, bandColour(0));
        // A fresh dialog reads the saved size.
        QCOMPARE(config().TxtTamanho->text(), QString("11"));
    }

    void theSystemWindowColourIsStoredAsItsReference() {
        FrmConfig& c = shown();
        // "OK" without touching the palette.
        closeNextModal([](QWidget* box) { QTest::mouseClick(qobject_cast<FrmColor*>(box)->sbOK(), Qt::LeftButton); });
        QTest::mouseClick(c.pCorFundo, Qt::LeftButton);
        QCOMPARE(c.pCorFundo->colour(), kSystemWindowColour);
        // The view shows the palette's Base colour, converted to the stored form, while the box
        // keeps the reference itself.
        QCOMPARE(host_->view.backColor(), bgrFromColor(QApplication::palette().color(QPalette::Base)));
        QTest::mouseClick(c.Cmdaplicar, Qt::LeftButton);
        // CRLF on both sides ensures the negative reference fills a whole line of the file.
        QVERIFY(fileText().find("\r\n-2147483643\r\n") != std::string::npos);
        QCOMPARE(config().pCorFundo->colour(), kSystemWindowColour);
    }

    void escapeIsCancelarAndTheCloseBoxOnlyCloses() {
        writeFile(kStoredFile);
        FrmConfig& c = shown();
        pickNext(3);
        QTest::mouseClick(c.pCorMarcador, Qt::LeftButton);
        // The close box: nothing is copied, the preview stays.
        c.close();
        QVERIFY(!dialogs_->existingConfig());
        QCOMPARE(formatting_.MarkerColour, bandColour(3));
        QCOMPARE(current_.markerColour, 65280u);
        // The next SetCorAtual makes the dialog again from the file.
        dialogs_->SetCorAtual();
        QVERIFY(dialogs_->existingConfig());
        QCOMPARE(formatting_.MarkerColour, 65280u);

        FrmConfig& again = shown();
        pickNext(3);
        QTest::mouseClick(again.pCorMarcador, Qt::LeftButton);
        QCOMPARE(formatting_.MarkerColour, bandColour(3));
        // Escape acts as Cancelar: the dialog closes and the preview is undone, and the file is
        // untouched.
        QTest::keyClick(again.pCorMarcador, Qt::Key_Escape);
        QVERIFY(!dialogs_->existingConfig());
        QCOMPARE(formatting_.MarkerColour, 65280u);
        QCOMPARE(fileText(), kStoredFile);
    }

    void everyControlIsReachedByTheKeyboard() {
        FrmConfig& c = shown();
        // Fourteen stops. Only one voice option, Roberto, the checked one with factory values, is
        // in the chain.
        QWidget* expected[] = {c.pCorMarcador, c.pCorTexto, c.pCorFundo, c.pCorNumeracao, c.pCorLinks,
                               c.pCorChave, c.PicVol, c.TxtTamanho, c.PicAv, c.OptRoberto,
                               c.CmdDefinir, c.Command1, c.CmdCancelar, c.Cmdaplicar};
        QCOMPARE(QApplication::focusWidget(), c.pCorMarcador);
        // Thirteen Tabs walk the rest of the list. One more wraps back to the first colour box.
        for (size_t i = 1; i < std::size(expected); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == expected[i], qPrintable(expected[i]->objectName()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.pCorMarcador);
        // Space on a colour box opens the picker; Escape there cancels it alone.
        QString opened;
        // Escape inside the picker closes only the picker and leaves the dialog visible.
        closeNextModal([&](QWidget* box) {
            opened = box->objectName();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::keyClick(c.pCorMarcador, Qt::Key_Space);
        QCOMPARE(opened, QString("frmColor"));
        QVERIFY(c.isVisible());
        // The dialog is made active again before keys are sent to its controls.
        QApplication::setActiveWindow(&c);
        QVERIFY(QTest::qWaitForWindowActive(&c));
        // The arrow keys choose a voice.
        QSignalSpy presets(&c, &FrmConfig::presetChosen);
        c.OptRoberto->setFocus();
        // Down moves the check from Roberto to Angela and emits presetChosen with the new name.
        QTest::keyClick(c.OptRoberto, Qt::Key_Down);
        QVERIFY(c.OptAngela->isChecked());
        QCOMPARE(presets.value(0).value(0).toString(), QString("Angela"));
        // Enter on a button presses it.
        c.Command1->setFocus();
        // Space on the focused button presses it, which reaches the host's clearAllMarks.
        QTest::keyClick(c.Command1, Qt::Key_Space);
        QCOMPARE(host_->clears, 1);
    }

    void theVoiceOptions() {
        writeFile("False\r\nFalse\r\nFalse\r\nTrue\r\n10\r\n0\r\n65535\r\n16777215\r\n14438420\r\n255\r\n4587700\r\n0\r\n");
        QStringList chosen;
        // The preset hook is connected as soon as the dialog is created, before it applies the
        // file, so the preset chosen while reading is caught too.
        connect(dialogs_.get(), &SettingsDialogs::configCreated, this, [&](FrmConfig* c) {
            connect(c, &FrmConfig::presetChosen, this, [&](const QString& p) { chosen << p; });
        });
        FrmConfig& c = shown();
        QCOMPARE(chosen, QStringList{"Carol"});  // applied while the settings were read
        QTest::mouseClick(c.OptMauricio, Qt::LeftButton);
        QCOMPARE(chosen, (QStringList{"Carol", "Mauricio"}));
        // No option in the file: none selected, and four False lines are written.
        c.close();
        writeFile("False\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\n65535\r\n16777215\r\n14438420\r\n255\r\n4587700\r\n0\r\n");
        FrmConfig& none = shown();
        // With all four flags False, no preset is chosen.
        QCOMPARE(none.chosenPreset(), QString());
        QTest::mouseClick(none.Cmdaplicar, Qt::LeftButton);
        // rfind at position 0 checks that the written file starts with four False lines.
        QVERIFY(fileText().rfind("False\r\nFalse\r\nFalse\r\nFalse\r\n", 0) == 0);
        // Without the voice, the options are disabled and the component is offered.
        FrmConfig& noVoice = shown();
        // Without the voice, the options are disabled and the install button appears. Its click is
        // only signalled.
        noVoice.setVoiceAvailable(false);
        QVERIFY(!noVoice.OptRoberto->isEnabled());
        QVERIFY(noVoice.CmdInstalar->isVisible());
        QCOMPARE(noVoice.CmdInstalar->text(), QString("Instalar Componente"));
        QSignalSpy install(&noVoice, &FrmConfig::installRequested);
        QTest::mouseClick(noVoice.CmdInstalar, Qt::LeftButton);
        QCOMPARE(install.count(), 1);
    }

    void clearingAllMarksGoesToTheProgram() {
        FrmConfig& c = shown();
        // Clearing goes straight to the host and leaves the dialog open.
        QTest::mouseClick(c.Command1, Qt::LeftButton);
        QCOMPARE(host_->clears, 1);
        QVERIFY(c.isVisible());
    }

    void openingTheDialogStopsReading() {
        // showConfig waits on the modal dialog. The closer lets it return, after which the dialog
        // is gone and reading has been stopped once.
        closeNextModal([](QWidget* box) { QCOMPARE(box->objectName(), QString("FrmConfig")); });
        dialogs_->showConfig();
        QCOMPARE(host_->stops, 1);
        QVERIFY(!dialogs_->existingConfig());
    }

    void theTipFlagIsWrittenAs1() {
        // startUp first, so the tip flag is known (not switched off) and the tip shows.
        dialogs_->startUp();
        QString text, caption;
        closeNextModal([&](QWidget* box) {
            auto* tip = qobject_cast<FrmDica*>(box);
            QVERIFY(tip);
            caption = tip->windowTitle();
            text = tip->findChild<QLabel*>("LblDica")->text();
            QVERIFY(!tip->ChkDica->isChecked());
            QCOMPARE(tip->ChkDica->text(), QString("Não mostrar essa mensagem novamente."));
            // Ticking the box and pressing OK saves the tip flag.
            QTest::mouseClick(tip->ChkDica, Qt::LeftButton);
            QTest::mouseClick(tip->CMdOk, Qt::LeftButton);
        });
        dialogs_->showStartupTip();
        QCOMPARE(caption, QString("Dica"));
        QCOMPARE(text, QString("Para vizualizar as ferramentas da Orvalen, clique com o botão direito do mouse sobre o "
                               "texto. "));
        std::string expected = kFactoryFile;
        // The tip flag is the last line. Its "0" sits at size() - 3, just before the final CRLF,
        // and becomes "1".
        expected.replace(expected.size() - 3, 1, "1");
        QCOMPARE(fileText(), expected);
        // Next time there is no tip at start-up.
        dialogs_.reset();
        dialogs_ = std::make_unique<SettingsDialogs>(current_, formatting_, *host_, nullptr);
        dialogs_->setDataDir(dir_->path());
        dialogs_->startUp();
        {
            // For 100 ms any modal box is recorded and closed. The tip must not appear.
            ModalWatch watch;
            dialogs_->showStartupTip();
            QTest::qWait(100);
            QVERIFY(!watch.seen);
        }
        // "Exibir Dica" shows it ticked; closing it with Escape unticked saves "0".
        closeNextModal([](QWidget* box) {
            // showTip shows the tip with the box ticked. Space unticks it and Escape closes it,
            // which still saves the flag as 0.
            auto* tip = qobject_cast<FrmDica*>(box);
            QVERIFY(tip->ChkDica->isChecked());
            tip->ChkDica->setFocus();
            QTest::keyClick(tip->ChkDica, Qt::Key_Space);
            QTest::keyClick(tip->ChkDica, Qt::Key_Escape);
        });
        dialogs_->showTip();
        QCOMPARE(fileText(), kFactoryFile);
    }

    void aFailedSaveIsReportedOnceAndTheValuesStay() {
        // A folder named Settings.ini makes every save fail.
        QVERIFY(QDir().mkdir(file()));  // a folder where the file should be
        FrmConfig& c = shown();
        // 10 becomes 11, so there is a value to save.
        QTest::mouseClick(c.PicAv, Qt::LeftButton);
        QString message;
        closeNextModal([&](QWidget* box) {
            // The box is told apart by its object name, and its text is kept for the checks below.
            message = box->objectName() + "|" + qobject_cast<QMessageBox*>(box)->text();
        });
        QTest::mouseClick(c.Cmdaplicar, Qt::LeftButton);
        QVERIFY2(message.startsWith("MsgConfigNaoSalva|Não foi possível salvar as configurações em"), qPrintable(message));
        QVERIFY(message.contains("no lugar do arquivo há uma pasta"));
        QVERIFY(message.contains("continuam valendo"));
        // The failed values stay in effect and in the view.
        QCOMPARE(current_.fontSize, int16_t(11));
        QCOMPARE(textSize(), 11.0);
        // Made again, the dialog has the values that could not be saved.
        FrmConfig& again = shown();
        // The new dialog gets 11 from the values the store could not save, since the folder cannot
        // be read.
        QCOMPARE(again.TxtTamanho->text(), QString("11"));
        QTest::mouseClick(again.PicAv, Qt::LeftButton);
        // The second failure says nothing.
        {
            // A second failure in the same run must open no box.
            ModalWatch watch;
            QTest::mouseClick(again.Cmdaplicar, Qt::LeftButton);
            QTest::qWait(100);
            QVERIFY(!watch.seen);
        }
        QCOMPARE(current_.fontSize, int16_t(12));
        // The folder was left in place.
        QVERIFY(QFileInfo(file()).isDir());
    }

    void aDamagedFileIsKeptAsideAndTheUserTold() {
        const std::string damaged = "True\r\nFalse\r\nFalse\r\nFalse\r\n10\r\n0\r\namarelo\r\n";
        writeFile(damaged);
        FrmConfig& c = shown();
        QString message;
        closeNextModal([&](QWidget* box) { message = box->objectName() + "|" + qobject_cast<QMessageBox*>(box)->text(); });
        // Aplicar keeps the damaged file under "Settings (danificado).ini", names that path in
        // MsgConfigGuardada, then writes the dialog's values.
        QTest::mouseClick(c.Cmdaplicar, Qt::LeftButton);
        QVERIFY2(message.startsWith("MsgConfigGuardada|"), qPrintable(message));
        QVERIFY(message.contains(dir_->filePath("Settings (danificado).ini")));
        QCOMPARE(textfile::readAll(dir_->filePath("Settings (danificado).ini").toStdString()).value_or(""), damaged);
        QCOMPARE(fileText(), kFactoryFile);
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TstFrmConfig)
#include "tst_frmconfig.moc"
