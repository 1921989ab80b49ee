#pragma once
// Exporting a text view as an RTF file in the user's documents folder.

#include <QString>
#include <string>

class QWidget;
class RichTextView;

namespace output {

// The view's whole content as an RTF file.
std::string richText(const RichTextView& view);

// Where exported files go: the user's documents folder, or the home folder
// when there is none. Empty when neither exists; never the root folder.
QString exportFolder();

struct ExportResult {
    bool written = false;
    QString path;   // the file meant, once a folder was found
    QString error;  // why it was not written, in Portuguese
};

// Writes the view's whole content as an RTF file at the path. The text goes
// to a temporary file beside it, which then replaces any earlier file of
// that name in one step: a failed export leaves the earlier file whole. An
// earlier file that is protected against writing is left alone.
ExportResult saveRichText(const RichTextView& view, const QString& path);

// The export command. With no active view (no document window open) it
// shows the warning "Não ha nenhum Texto para ser exportado!" and does
// nothing else. Otherwise it writes the view's content into the export
// folder under the caption made safe as a file name (see ExportName.h),
// overwriting an earlier export, and opens the file in the user's program
// for RTF files. Failures are silent: nothing is opened and the result
// says why.
ExportResult exportText(RichTextView* active, const QString& caption, QWidget* parent);

}  // namespace output
