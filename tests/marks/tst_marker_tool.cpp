// The marker on its own: a chapter view, a list of marks and cMar.ini,
// without a main window around them.

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include "core/Cp1252.h"
#include "core/TextFile.h"
#include "marks/MarkerTool.h"
#include "platform/RichTextView.h"
#include "shell/Fixture.h"

namespace {

// A chapter view standing in for the program's active chapter window.
class Host : public marks::MarksHost {
public:
    // view holds the chapter text. windowOpen lets a test pretend there is no chapter window.
    // reloads counts how often the tool asked for the chapter to be shown again.
    RichTextView view;
    bool windowOpen = true;
    int reloads = 0;
    // Returning null while windowOpen is false simulates having no chapter window. The const_cast
    // is there because the interface method is const but hands out a mutable view.
    RichTextView* activeChapterView() const override { return windowOpen ? const_cast<RichTextView*>(&view) : nullptr; }
    bool hasActiveWindow() const override { return windowOpen; }
    void reloadActiveChapter() override { ++reloads; }
};

// A blank first line, a title and three verses, all ending in CR LF. Marks are matched by the
// verse text with the LF before it, as in "\n2 Rute 2.2 texto do verso".
const QString kChapter = QStringLiteral(
    "  \r\nRute  2  \r\n\r\n1 Rute 2.1 texto do verso\r\n2 Rute 2.2 texto do verso\r\n3 Rute 2.3 texto do verso\r\n");

}  // namespace

class TstMarkerTool : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Host> host_;
    // The tests read list_ and markingMode_ directly after calling the tool, so the tool is
    // expected to change these very objects, not copies.
    marks::MarkList list_;
    QString markingMode_;
    uint32_t markerColour_ = 65535;  // yellow
    std::unique_ptr<marks::MarkerTool> tool_;

    // Finds the text in the view's plain text, maps that index to a document position, and steps
    // one further. This way charFormat reports the format of the text's first character. An unset
    // background gives an invalid QColor, so QColor() means "never painted".
    QColor backgroundOf(const QString& text) {
        const int at = int(host_->view.text().indexOf(text));
        QTextCursor c(host_->view.document());
        c.setPosition(host_->view.indexToDocPos(at) + 1);
        return c.charFormat().hasProperty(QTextFormat::BackgroundBrush) ? c.charFormat().background().color() : QColor();
    }
    // Reads what the tool saved to cMar.ini in the test folder and converts each entry from
    // Windows-1252 to UTF-8. A missing file gives an empty list.
    QStringList saved() {
        QStringList out;
        if (auto bytes = textfile::readAll(QDir(dir_->path()).filePath("cMar.ini").toStdString()))
            for (const std::string& e : marks::parseMarkFile(*bytes).entries) out << QString::fromStdString(cp1252::toUtf8(e));
        return out;
    }

private slots:
    // Runs before every test. list_ and markingMode_ are fixture members that outlive single
    // tests, so they are cleared here; the tool is then rebuilt on a fresh folder and chapter.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        host_ = std::make_unique<Host>();
        host_->view.setText(kChapter);
        list_.clear();
        markingMode_.clear();
        tool_ = std::make_unique<marks::MarkerTool>(list_, markingMode_, markerColour_, *host_, nullptr);
        tool_->setDataDir(dir_->path());
    }
    // The tool is reset before the host it was built with.
    void cleanup() {
        tool_.reset();
        host_.reset();
    }

    void markingAndUnmarkingALine() {
        const QString line = "\n2 Rute 2.2 texto do verso";
        tool_->markLine(line);
        QVERIFY(tool_->IsMarked(line));
        QCOMPARE(backgroundOf("2 Rute 2.2"), QColor(255, 255, 0));
        QCOMPARE(backgroundOf("3 Rute 2.3"), QColor());
        QCOMPARE(saved(), QStringList{line});
        // Marked once only.
        tool_->markLine(line);
        QCOMPARE(list_.size(), size_t(1));
        tool_->unmarkLine(line);
        QVERIFY(!tool_->IsMarked(line));
        // Unmarking paints the line white rather than removing the background, so the expected
        // colour is white, not QColor().
        QCOMPARE(backgroundOf("2 Rute 2.2"), QColor(Qt::white));
        QCOMPARE(saved(), QStringList());
    }

    // The file holds the flag line and two entries, one in capitals and one from no shown chapter.
    // Both load into the list, and painting still finds the capitalised verse although MarkList
    // itself matches case exactly.
    void storedMarksArePaintedWhateverTheirCase() {
        const std::string file = cp1252::fromUtf8("False\r\n\n3 RUTE 2.3 TEXTO DO VERSO\r\n\nnot in this chapter at all\r\n");
        QFile f(dir_->filePath("cMar.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.data(), qint64(file.size()));
        f.close();
        tool_->ReadMarkFile();
        QCOMPARE(list_.size(), size_t(2));
        tool_->PaintMarks();
        QCOMPARE(backgroundOf("3 Rute 2.3"), QColor(255, 255, 0));
        QCOMPARE(backgroundOf("1 Rute 2.1"), QColor());
        QCOMPARE(host_->view.selStart(), 0);  // the view is back at its top
    }

    void markingModeMarksTheClickedLine() {
        QSignalSpy changed(tool_.get(), &marks::MarkerTool::markingChanged);
        // Without a window to mark there is a warning and no marking mode.
        host_->windowOpen = false;
        QString warning;
        // closeNextModal captures the warning box's text and closes it, so markingOn does not
        // block the test.
        closeNextModal([&](QWidget* box) { warning = qobject_cast<QMessageBox*>(box)->text(); });
        tool_->markingOn();
        QCOMPARE(warning, QString("Não ha nenhum Texto para ser marcado!"));
        QCOMPARE(markingMode_, QString());
        QCOMPARE(changed.count(), 0);

        host_->windowOpen = true;
        tool_->markingOn();
        QCOMPARE(markingMode_, QString("marca"));
        QCOMPARE(host_->view.mousePointer(), int(RichTextView::CustomPointer));
        QCOMPARE(changed.count(), 1);
        tool_->onTextClicked("\n1 Rute 2.1 texto do verso");
        QCOMPARE(backgroundOf("1 Rute 2.1"), QColor(255, 255, 0));
        tool_->onTextClicked("\n");  // an empty line is never a mark
        QCOMPARE(list_.size(), size_t(1));
        tool_->markingOff();
        QCOMPARE(markingMode_, QString());
        QCOMPARE(host_->view.mousePointer(), int(RichTextView::ArrowPointer));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().toBool(), false);
        // Out of marking mode a click marks nothing.
        tool_->onTextClicked("\n3 Rute 2.3 texto do verso");
        QCOMPARE(list_.size(), size_t(1));
    }

    void clearingAllAsksFirst() {
        tool_->markLine("\n1 Rute 2.1 texto do verso");
        // The first pass answers No and must leave the one mark; the second answers Yes and must
        // leave none. The chapter is reloaded after both, hence the count of 2.
        for (auto [answer, left] : {std::pair{QMessageBox::No, size_t(1)}, std::pair{QMessageBox::Yes, size_t(0)}}) {
            closeNextModal([answer = answer](QWidget* box) {
                auto* m = qobject_cast<QMessageBox*>(box);
                QCOMPARE(m->text(), QString("Tem serteza que deseja apagar todas as marcas da bíblia"));
                m->button(answer)->click();
            });
            tool_->clearAllMarks();
            QCOMPARE(list_.size(), left);
        }
        QCOMPARE(saved(), QStringList());
        QCOMPARE(host_->reloads, 2);  // the chapter is shown again either way
    }
};

QTEST_MAIN(TstMarkerTool)
#include "tst_marker_tool.moc"
