#include "marks/MarkerTool.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMessageBox>

#include "core/Cp1252.h"
#include "core/SafeSave.h"
#include "core/TextFile.h"
#include "platform/Artwork.h"
#include "platform/DataFiles.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"

namespace marks {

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

namespace {

std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
QString shown(const std::string& path) { return shown(QFile::decodeName(QByteArray::fromStdString(path))); }

}  // namespace

void MarkerTool::ReadMarkFile() {
    const QString target = marksFile();
    // A save cut short (a crash, a kill) leaves its temporary file behind.
    safesave::removeLeftover(local(target));
    // Marks kept beside a read-only program are read until the first save.
    const QString path = datafiles::readablePath(dataDir_, QStringLiteral("cMar.ini"));
    const safesave::ReadResult read = safesave::readFile(local(path));
    guard_.noteRead(local(path), read);
    const bool writtenOver = safesave::followLinks(local(path)) == safesave::followLinks(local(target));
    if (read.status == safesave::ReadResult::Failed) {
        // What could not be read is never written over: the marks made in
        // this run stay in memory only.
        if (!writtenOver) return;
        writeReported_ = true;
        notice_ = QStringLiteral("Não foi possível ler as marcas guardadas em “%1”: %2.\n\nPara não apagá-las, o "
                                 "Orvalen não vai gravar nada nesse arquivo. As marcas feitas agora valem só "
                                 "enquanto o Orvalen estiver aberto.")
                      .arg(shown(path), QString::fromStdString(read.error));
        noticeName_ = QStringLiteral("MsgMarcasIlegiveis");
        return;
    }
    if (read.status != safesave::ReadResult::Read) return;  // no file: no marks yet
    MarkFile file = parseMarkFile(read.bytes);
    listPen_.assign(std::move(file.entries));
    if (file.understood || !writtenOver) return;
    // Something in it was not understood: a copy of the file as it was is
    // kept before it is first written over, and the reader is told where.
    std::string error;
    const auto copy = guard_.keepBeforeWriting(&error);
    if (!copy) {
        writeReported_ = true;
        notice_ = QStringLiteral("O arquivo de marcas “%1” tem linhas que o Orvalen não entendeu, e não foi "
                                 "possível guardar uma cópia dele: %2.\n\nPara não perder nada, o Orvalen não vai "
                                 "gravar nesse arquivo. As marcas feitas agora valem só enquanto o Orvalen estiver "
                                 "aberto.")
                      .arg(shown(path), QString::fromStdString(error));
        noticeName_ = QStringLiteral("MsgMarcasSemCopia");
    } else if (copy->made) {
        notice_ = QStringLiteral("O arquivo de marcas “%1” tinha linhas que o Orvalen não entendeu. Elas foram "
                                 "lidas como marcas, e uma cópia do arquivo, como estava, foi guardada em:\n\n%2")
                      .arg(shown(path), shown(copy->path));
        noticeName_ = QStringLiteral("MsgMarcasCopia");
    }
}

void MarkerTool::showStartupNotice() {
    if (notice_.isEmpty()) return;
    const bool copied = noticeName_ == QStringLiteral("MsgMarcasCopia");
    QMessageBox box(copied ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("Orvalen"), notice_,
                    QMessageBox::Ok, dialogParent_);
    box.setObjectName(noticeName_);
    notice_.clear();
    box.exec();
}

bool MarkerTool::WriteMarkFile() {
    const QString path = marksFile();
    std::string error;
    if (guard_.write(local(path), formatMarkFile(listPen_.entries()), &error)) return true;
    if (!writeReported_) {
        writeReported_ = true;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não foi possível salvar as marcas em “%1”: %2.\n\nAs marcas continuam "
                                       "valendo enquanto o Orvalen estiver aberto.")
                            .arg(shown(path), QString::fromStdString(error)),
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
    constexpr int kKey = int(kShortestPainted);
    QHash<QStringView, QList<int>> lines;
    for (qsizetype i = folded.indexOf(u'\n'); i >= 0; i = folded.indexOf(u'\n', i + 1))
        if (i + kKey <= folded.size()) lines[QStringView(folded).mid(i, kKey)].append(int(i));
    auto foldedAt = [](const std::string& entry, size_t j) {
        return QChar(cp1252::toUnicode(static_cast<unsigned char>(entry[j]))).toCaseFolded();
    };
    QString key(kKey, Qt::Uninitialized);
    for (const std::string& entry : listPen_.entries()) {
        if (entry.size() < kShortestPainted) continue;
        if (entry[0] != '\n') {
            PaintEntry(fromCp1252(entry), markerColour_);
            continue;
        }
        for (int k = 0; k < kKey; ++k) key[k] = foldedAt(entry, size_t(k));
        const auto found = lines.constFind(QStringView(key));
        if (found == lines.constEnd()) continue;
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
    view->setSelStart(0);
}

bool MarkerTool::addMark(const QString& line) {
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
    if (listPen_.remove(toCp1252(line))) WriteMarkFile();
}

void MarkerTool::markingOn() {
    if (!host_.hasActiveWindow()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não ha nenhum Texto para ser marcado!"), QMessageBox::Ok, dialogParent_);
        box.exec();
        return;
    }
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
    if (box.exec() == QMessageBox::Yes) {
        listPen_.clear();
        WriteMarkFile();
    }
    host_.reloadActiveChapter();
}

}  // namespace marks
