/*
 * Writes a chapter view's formatted text as RTF into the documents folder, or the home folder when
 * that is unusable, then opens the written file. exportText checks for a view, picks the folder
 * and derives the file name from the caption. saveRichText then writes through QSaveFile, so an
 * existing file is replaced only on a successful commit. Failures return in ExportResult as a
 * sentence naming the path and a reason from reasonFor.
 */
#include "output/Export.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "output/ExportName.h"
#include "output/RtfWriter.h"
#include "platform/RichTextView.h"

namespace output {
namespace {

bool usableFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // An empty path, a path that is not a directory, or a filesystem root is refused as a
    // destination.
    return info.isDir() && !QDir(info.absoluteFilePath()).isRoot();
}

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível gravar o arquivo \u201C%1\u201D: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Why a file could not be written, in words the user knows.
QString reasonFor(const QString& path, QFileDevice::FileError error) {
    // The file system's state is checked before the Qt error code because it names the cause more
    // exactly. For example, a missing parent folder gives "a pasta não existe" whatever error was
    // reported.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir()) return QStringLiteral("já existe uma pasta com esse nome");
    if (!folder.isDir()) return QStringLiteral("a pasta não existe");
    if (file.exists() && !file.isWritable()) return QStringLiteral("o arquivo existente está protegido contra gravação");
    if (!folder.isWritable()) return QStringLiteral("não há permissão para gravar na pasta");
    switch (error) {
    case QFileDevice::WriteError: return QStringLiteral("erro de gravação, talvez falte espaço no disco");
    case QFileDevice::RenameError: return QStringLiteral("o arquivo anterior não pôde ser substituído");
    default: return QStringLiteral("o sistema recusou o arquivo");
    }
}

void warn(QWidget* parent, const char* objectName, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"), text, QMessageBox::Ok, parent);
    box.setObjectName(QString::fromLatin1(objectName));
    box.exec();
}

}  // namespace

std::string richText(const RichTextView& view) {
    return rtf::write(view.formattedText());
}

QString exportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (usableFolder(documents)) return QFileInfo(documents).absoluteFilePath();
    const QString home = QDir::homePath();
    if (usableFolder(home)) return QFileInfo(home).absoluteFilePath();
    return {};
}

ExportResult saveRichText(const RichTextView& view, const QString& path) {
    ExportResult result;
    result.path = path;
    const std::string bytes = richText(view);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = failure(path, reasonFor(path, file.error()));
        return result;
    }
    // A short write and a failed commit both fail the save; cancelWriting drops the pending file
    // so the target is not replaced.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        const auto error = file.error();
        file.cancelWriting();
        // When no error code was recorded, a write error is assumed, so the reason mentions a
        // possibly full disk.
        result.error = failure(path, reasonFor(path, error == QFileDevice::NoError ? QFileDevice::WriteError : error));
        return result;
    }
    result.written = true;
    return result;
}

ExportResult exportText(RichTextView* active, const QString& caption, QWidget* parent) {
    if (!active) {
        warn(parent, "MsgNadaParaExportar", QStringLiteral("Não ha nenhum Texto para ser exportado!"));
        // The user is warned here, while the returned error text carries no path.
        return {false, {}, QStringLiteral("Não há nenhum texto aberto.")};
    }
    const QString folder = exportFolder();
    if (folder.isEmpty()) return {false, {}, QStringLiteral("Não foi encontrada a pasta de documentos nem a pasta pessoal.")};
    const QString name = QString::fromStdString(exportFileName(caption.toStdString()));
    const QString path = QDir(folder).filePath(name);
    // The name holds no separator, so the file lies in the folder itself.
    if (QFileInfo(path).absolutePath() != folder) return {false, path, failure(path, QStringLiteral("nome inválido"))};
    ExportResult result = saveRichText(*active, path);
    // Only a file that was actually written is opened for the user.
    if (result.written) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return result;
}

}  // namespace output
