#pragma once
// Printing a text view's formatted content.

#include <QString>

class QPrinter;
class QWidget;
class RichTextView;

namespace output {

// Prints the view's whole content as it is shown (fonts, colours, bold,
// highlights, pictures), broken into the printer's pages, and ends the job
// at once. False when the printer failed. An empty view prints nothing.
bool printView(const RichTextView& view, QPrinter& printer);

// The print command. With no active view (no document window open) it
// shows the warning "Não ha nenhum Texto para ser impresso." and does
// nothing else. Otherwise it prints on the system's default printer with no
// dialog, the caption naming the job. With no printer, or when printing
// fails, nothing is shown; the result says whether a job was sent.
bool printText(RichTextView* active, const QString& caption, QWidget* parent);

}  // namespace output
