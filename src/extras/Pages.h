#pragma once
// The program's own web pages, beside it, and opening pages in the browser.

#include <QString>
#include <QUrl>

class QWidget;

namespace extras {

// The weights-and-measures page, and the page on installing the voice.
inline const QString kPesosEMedidas = QStringLiteral("pm.htm");
inline const QString kPaginaDaVoz = QStringLiteral("site/orvalen/voz.htm");

// The address of one of the program's pages in `dataDir`: a local file
// address, whatever characters the folder's name holds.
QUrl localPage(const QString& dataDir, const QString& name);

// Asks the system to open the address (the user's browser for web pages and
// for the program's pages). When nothing could be started the user is told
// so in a warning that shows the address, to be opened by hand. True when
// the system took the address.
bool openPage(const QUrl& url, QWidget* parent);

// Opens one of the program's pages. A page missing from the folder opens
// nothing and shows nothing; false then.
bool openLocalPage(const QString& dataDir, const QString& name, QWidget* parent);

// The weights-and-measures command ("Pesos e Medidas").
bool openWeightsAndMeasures(const QString& dataDir, QWidget* parent);

}  // namespace extras
