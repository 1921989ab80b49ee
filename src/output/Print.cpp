/*
 * Prints the active view on the system's default printer with no dialog. printText checks for a
 * view and a printer, names the job, and hands the view to printView, which prints the view's
 * QTextDocument and reports from the printer's state.
 */
#include "output/Print.h"

#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "platform/RichTextView.h"

namespace output {

bool printView(const RichTextView& view, QPrinter& printer) {
    const QTextDocument* doc = view.document();
    // An empty document returns before any job starts, so a false result means either nothing to
    // print or a failed job.
    if (doc->isEmpty()) return false;
    // The document is laid out again on a copy, a page at a time.
    doc->print(&printer);
    return printer.printerState() != QPrinter::Error;
}

bool printText(RichTextView* active, const QString& caption, QWidget* parent) {
    if (!active) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não ha nenhum Texto para ser impresso."), QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("MsgNadaParaImprimir"));
        box.exec();
        return false;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo means no default printer is set; the command stops here without a
    // message.
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(caption.isEmpty() ? QStringLiteral("Orvalen") : caption);
    return printView(*active, printer);
}

}  // namespace output
