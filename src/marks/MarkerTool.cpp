/*
 * Joins the shared mark list to the active chapter view. Marks are stored as Windows-1252 line
 * texts and painted by selecting their text in the view and setting its background. Each command
 * that changes the list also repaints the affected text and writes cMar.ini. Marking mode lives in
 * a string shared with the program, "marca" when switched on and empty when off. The host supplies
 * the active view and whether any window is active.
 */
#include "marks/MarkerTool.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMessageBox>

#include "core/Cp1252.h"
#include "core/TextFile.h"
#include "platform/Artwork.h"
#include "platform/DataFiles.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"

namespace marks {

// The marker pointer is rendered from the SVG at 32 by 32 for the screen's pixel ratio, with its
// hot spot at (1, 30).
MarkerTool::MarkerTool(MarkList& listPen, QString& MarkingMode, const uint32_t& MarkerColour, MarksHost& host,
                       QWidget* dialogParent)
    : listPen_(listPen),
      MarkingMode(MarkingMode),
      markerColour_(MarkerColour),
      host_(host),
      dialogParent_(dialogParent),
      curA_(artwork::render(QStringLiteral(":/art/cur_marcador.svg"), QSize(32, 32), qGuiApp->devicePixelRatio()), 1, 30) {}

QString MarkerTool::marksFile() const {
    return datafiles::writablePath(dataDir_, QStringLiteral("cMar.ini"));
}

void MarkerTool::ReadMarkFile() {
    // Marks kept beside a read-only program are read until the first save.
    const QString path = datafiles::readablePath(dataDir_, QStringLiteral("cMar.ini"));
    const auto bytes = textfile::readAll(QFile::encodeName(path).toStdString());
    if (!bytes) return;  // no file: no marks yet
    // parseMarkFile keeps every line, understood or not, so all of them replace the current list.
    listPen_.assign(parseMarkFile(*bytes).entries);
}

bool MarkerTool::WriteMarkFile() {
    const QString path = marksFile();
    std::string error;
    if (textfile::writeFileSafely(QFile::encodeName(path).toStdString(), formatMarkFile(listPen_.entries()), &error)) return true;
    // writeReported_ is never reset here, so only the first failed save in a run shows the
    // warning; later failures just return false.
    if (!writeReported_) {
        writeReported_ = true;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não foi possível salvar as marcas em “%1”: %2.\n\nAs marcas continuam "
                                       "valendo enquanto o Orvalen estiver aberto.")
                            .arg(QDir::toNativeSeparators(path), QString::fromStdString(error)),
                        QMessageBox::Ok, dialogParent_);
        box.setObjectName("MsgMarcasNaoSalvas");
        box.exec();
    }
    return false;
}

bool MarkerTool::IsMarked(const QString& line) const {
    return listPen_.isMarked(toCp1252(line));
}

void MarkerTool::PaintEntry(const QString& text, uint32_t colour) {
    RichTextView* view = host_.activeChapterView();
    // With no active view, or text shorter than kShortestPainted (10 characters), nothing is
    // painted.
    if (!view || size_t(text.size()) < kShortestPainted) return;
    const int at = view->indexOf(text, 0);
    if (at < 0) return;
    view->setSelStart(at);
    view->setSelLength(int(text.size()));
    view->setSelBackColor(colour);
    view->setSelStart(at);
}

void MarkerTool::PaintMarks() {
    if (listPen_.empty()) return;
    RichTextView* view = host_.activeChapterView();
    if (!view) return;
    // A mark that begins with the LF of a line break can only stand where a
    // line begins, and runs within that line: the lines are indexed by their
    // first characters, so that each mark is looked for in a few lines only
    // and not in the whole text. The result is that of PaintEntry.
    const QString folded = view->text().toCaseFolded();
    // The index keys are the first 10 folded characters of a line, starting at its LF. Shorter
    // entries are skipped below, so every looked-up entry has a full key.
    constexpr int kKey = int(kShortestPainted);
    QHash<QStringView, QList<int>> lines;
    // Each LF with at least 10 characters from it onwards is filed under those characters. For
    // example, in a 30-character text with an LF at position 25 that LF is left out, since only 5
    // characters remain.
    for (qsizetype i = folded.indexOf(u'\n'); i >= 0; i = folded.indexOf(u'\n', i + 1))
        if (i + kKey <= folded.size()) lines[QStringView(folded).mid(i, kKey)].append(int(i));
    // Entry bytes are Windows-1252, so each one is mapped to its Unicode character and
    // case-folded, then compared one character per byte with the folded view text.
    auto foldedAt = [](const std::string& entry, size_t j) {
        return QChar(cp1252::toUnicode(static_cast<unsigned char>(entry[j]))).toCaseFolded();
    };
    // One key buffer serves every entry. The hash keys are views into folded, which outlives the
    // loop.
    QString key(kKey, Qt::Uninitialized);
    for (const std::string& entry : listPen_.entries()) {
        if (entry.size() < kShortestPainted) continue;
        // Entries that do not begin with an LF are found by PaintEntry's plain search instead of
        // the line index.
        if (entry[0] != '\n') {
            PaintEntry(fromCp1252(entry), markerColour_);
            continue;
        }
        for (int k = 0; k < kKey; ++k) key[k] = foldedAt(entry, size_t(k));
        const auto found = lines.constFind(QStringView(key));
        if (found == lines.constEnd()) continue;
        // Candidate lines are tried in text order. The first 10 characters already matched through
        // the key, so comparison starts at kKey, and a line too near the end to hold the whole
        // entry is passed over. The first full match is painted and the rest are skipped.
        for (int start : *found) {
            if (start + qsizetype(entry.size()) > folded.size()) continue;
            bool same = true;
            for (size_t j = kKey; same && j < entry.size(); ++j) same = foldedAt(entry, j) == folded[start + qsizetype(j)];
            if (!same) continue;
            view->setSelStart(start);
            view->setSelLength(int(entry.size()));
            view->setSelBackColor(markerColour_);
            view->setSelStart(start);
            break;
        }
    }
    // Once all marks are painted, the selection start returns to the beginning of the text.
    view->setSelStart(0);
}

bool MarkerTool::addMark(const QString& line) {
    // add fails only when the list already holds kMaxMarks (32767) entries, and the warning then
    // explains the limit.
    if (listPen_.add(toCp1252(line))) return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                    QStringLiteral("O limite de 32.767 versículos marcados foi atingido. Limpe a marca de alguns "
                                   "versículos para poder marcar outros."),
                    QMessageBox::Ok, dialogParent_);
    box.setObjectName("MsgLimiteMarcas");
    box.exec();
    return false;
}

bool MarkerTool::markable(const QString& line) {
    return !line.trimmed().isEmpty();
}

void MarkerTool::markLine(const QString& line) {
    if (!markable(line) || IsMarked(line)) return;  // a line is marked once, an empty one never
    if (!addMark(line)) return;
    PaintEntry(line, markerColour_);
    WriteMarkFile();
}

void MarkerTool::unmarkLine(const QString& line) {
    PaintEntry(line, 0x00FFFFFF);  // white, whatever the background
    // The text is repainted even when it was never marked, but the file is written only when an
    // entry was actually removed.
    if (listPen_.remove(toCp1252(line))) WriteMarkFile();
}

void MarkerTool::markingOn() {
    // Without an active document window, marking is refused with a warning and the mode is left as
    // it was.
    if (!host_.hasActiveWindow()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não ha nenhum Texto para ser marcado!"), QMessageBox::Ok, dialogParent_);
        box.exec();
        return;
    }
    // The pointer changes only when a chapter view is active, but the mode string and the signal
    // change either way.
    if (RichTextView* view = host_.activeChapterView()) view->setMousePointer(RichTextView::CustomPointer);
    MarkingMode = QStringLiteral("marca");
    emit markingChanged(true);
}

void MarkerTool::markingOff() {
    if (RichTextView* view = host_.activeChapterView()) view->setMousePointer(RichTextView::ArrowPointer);
    MarkingMode.clear();
    emit markingChanged(false);
}

void MarkerTool::onTextClicked(const QString& pointedLine) {
    // A click is ignored when its line is shorter than kShortestPainted, when MarkingMode is
    // empty, or when the line is blank.
    if (size_t(pointedLine.size()) < kShortestPainted || MarkingMode.isEmpty() || !markable(pointedLine)) return;
    if (IsMarked(pointedLine)) return;  // a click never removes a mark
    if (!addMark(pointedLine)) return;
    PaintEntry(pointedLine, markerColour_);
    WriteMarkFile();
}

void MarkerTool::clearAllMarks() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Apagar Marcas"),
                    QStringLiteral("Tem serteza que deseja apagar todas as marcas da bíblia"),
                    QMessageBox::Yes | QMessageBox::No, dialogParent_);
    box.setObjectName("MsgApagarMarcas");
    // Only Yes empties and saves the list, yet the active chapter is reloaded whether or not the
    // user confirmed.
    if (box.exec() == QMessageBox::Yes) {
        listPen_.clear();
        WriteMarkFile();
    }
    host_.reloadActiveChapter();
}

}  // namespace marks
