#include "platform/DataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace datafiles {

QString writablePath(const QString& programDir, const QString& name) {
    const QString beside = QDir(programDir).filePath(name);
    const QFileInfo folder(programDir), file(beside);
    // An installed program's folder is the system's, even to a user who
    // could write it (the superuser): the installation leaves a note there.
    const bool installed = QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("instalado.txt")));
    if (!installed && folder.isWritable() && (!file.exists() || file.isWritable())) return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return QDir(config).filePath(name);
}

QString readablePath(const QString& programDir, const QString& name) {
    const QString path = writablePath(programDir, name);
    const QString beside = QDir(programDir).filePath(name);
    return QFileInfo::exists(path) || path == beside ? path : beside;
}

}  // namespace datafiles
