/*
 * Builds local file addresses for the program's pages and asks the desktop services to open them.
 * When nothing could take the address, a warning shows it as selectable plain text. openLocalPage
 * checks that the page exists before handing it to openPage.
 */
#include "extras/Pages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace extras {

QUrl localPage(const QString& dataDir, const QString& name) {
    return QUrl::fromLocalFile(QDir(dataDir).absoluteFilePath(name));
}

bool openPage(const QUrl& url, QWidget* parent) {
    // An empty or malformed address is refused at once, with no message.
    if (url.isEmpty() || !url.isValid()) return false;
    if (QDesktopServices::openUrl(url)) return true;
    const QString address = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                              : url.toString(QUrl::FullyEncoded);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                    QStringLiteral("Não foi possível abrir o navegador para mostrar a página:\n%1\n\n"
                                   "Abra esse endereço no seu navegador.")
                        .arg(address),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MsgNavegador"));
    // The address is shown as it is, never read as markup, and can be copied.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
    return false;
}

bool openLocalPage(const QString& dataDir, const QString& name, QWidget* parent) {
    const QUrl url = localPage(dataDir, name);
    // A page missing from the folder returns false before openPage is reached, so no warning
    // appears for it.
    if (!QFileInfo(url.toLocalFile()).isFile()) return false;
    return openPage(url, parent);
}

bool openWeightsAndMeasures(const QString& dataDir, QWidget* parent) {
    return openLocalPage(dataDir, kPesosEMedidas, parent);
}

}  // namespace extras
