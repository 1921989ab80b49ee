#pragma once
// The marker: marking and unmarking verses in the chapter views, painting
// the stored marks on every chapter shown, the marking mode with its pointer,
// and the file cMar.ini that keeps the marks between runs.

#include <QCursor>
#include <QObject>
#include <QString>

#include "core/SafeSave.h"
#include "marks/Marks.h"

class QWidget;
class RichTextView;

namespace marks {

// What the marker needs of the program around it.
class MarksHost {
public:
    virtual ~MarksHost() = default;
    // The view of the active chapter window, or none.
    virtual RichTextView* activeChapterView() const = 0;
    // Whether any document window is active.
    virtual bool hasActiveWindow() const = 0;
    // Loads the active chapter window's chapter again (after all marks were cleared).
    virtual void reloadActiveChapter() = 0;
};

class MarkerTool : public QObject {
    Q_OBJECT
public:
    // The list, the marking mode and the marker colour belong to the
    // program; `dataDir` is the program's folder; message boxes open over
    // `dialogParent`.
    MarkerTool(MarkList& listPen, QString& MarkingMode, const uint32_t& MarkerColour, MarksHost& host,
               QWidget* dialogParent);

    void setDataDir(const QString& dir) { dataDir_ = dir; }
    // Where the marks are kept: cMar.ini in the program's folder, or in the
    // user's configuration folder when the program's folder is read-only.
    QString marksFile() const;
    // Reads the marks. A file that could not be read is never written over;
    // one that held something not understood is first copied aside. Either
    // way the reader is told once, by showStartupNotice.
    void ReadMarkFile();
    // Shows what reading the marks found worth telling, once; nothing when all was well.
    void showStartupNotice();
    bool hasStartupNotice() const { return !notice_.isEmpty(); }
    // Saves the list now; a failure is reported once, the marks stay in memory.
    bool WriteMarkFile();

    bool IsMarked(const QString& line) const;
    // Whether a line can be marked: an empty line (or one of spaces) never is.
    static bool markable(const QString& line);
    // Gives the first occurrence of `text` in the active chapter view the background `colour`.
    void PaintEntry(const QString& text, uint32_t colour);
    // Paints every stored mark found in the active chapter view.
    void PaintMarks();

    void markLine(const QString& line);    // mMarcar
    void unmarkLine(const QString& line);  // mLimpar
    void markingOn();                      // CmdMarcador, "Marcador"
    void markingOff();                     // MarcadorM
    bool marking() const { return MarkingMode == QStringLiteral("marca"); }
    // A click on the active chapter view: in marking mode it marks the line.
    void onTextClicked(const QString& pointedLine);
    // Empties the list after asking; the chapter shown is loaded again.
    void clearAllMarks();

    // The marker pointer, made from the picture CurA.
    const QCursor& markerPointer() const { return curA_; }

signals:
    // The marking mode was switched on or off.
    void markingChanged(bool on);

private:
    bool addMark(const QString& line);

    MarkList& listPen_;
    QString& MarkingMode;
    const uint32_t& markerColour_;
    MarksHost& host_;
    QWidget* dialogParent_;
    QString dataDir_;
    QCursor curA_;
    bool writeReported_ = false;
    safesave::Guard guard_;
    QString notice_, noticeName_;
};

}  // namespace marks
