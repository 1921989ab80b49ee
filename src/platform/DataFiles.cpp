/*
 * Picks the path of a program data file: beside the program when that can be written, otherwise in
 * a configuration folder that is created when needed. Reading falls back to the copy beside the
 * program.
 */
#include "platform/DataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace datafiles {

QString writablePath(const QString& programDir, const QString& name) {
    const QString beside = QDir(programDir).filePath(name);
    const QFileInfo folder(programDir), file(beside);
    // A file that exists but is read-only sends writes to the configuration folder, even when its
    // folder can be written.
    if (folder.isWritable() && (!file.exists() || file.isWritable())) return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return QDir(config).filePath(name);
}

QString readablePath(const QString& programDir, const QString& name) {
    const QString path = writablePath(programDir, name);
    const QString beside = QDir(programDir).filePath(name);
    // An existing file at the write path wins. When the write path is not beside the program and
    // no file is there yet, the copy beside the program is read.
    return QFileInfo::exists(path) || path == beside ? path : beside;
}

}  // namespace datafiles
