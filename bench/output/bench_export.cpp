// Exporting and printing a large text: the whole book of "Salmos" in one
// view, with bold coloured verse numbers and a searched word coloured
// wherever it occurs, as a long search window would have it.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "output/Export.h"
#include "output/Print.h"
#include "output/RtfWriter.h"
#include "platform/Colors.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"

namespace {

// Unlike timesMs, only the median is kept: the element at size/2 after sorting, index 4 of 9 runs.
// `runs` must be at least 1.
template <typename F>
double medianMs(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFile file(QStringLiteral(ORVALEN_BIBLIA_TXT));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", ORVALEN_BIBLIA_TXT);
        return 1;
    }
    // The file's bytes are converted as CP1252 into a QString before searching for the book
    // headings.
    const QString all = fromCp1252(file.readAll().toStdString());
    // The view gets the text from the Salmos heading up to, but not including, the Provérbios
    // heading. A missing heading, or one found before Salmos (to = -1 counts too), ends the
    // program with 1.
    const qsizetype from = all.indexOf(QStringLiteral(">Salmos ["));
    const qsizetype to = all.indexOf(QStringLiteral(">Provérbios ["));
    if (from < 0 || to < from) return 1;

    RichTextView view;
    view.resize(900, 700);
    view.setText(all.mid(from, to - from));
    QTextCharFormat number;
    number.setForeground(colorFromBgr(rgbToBgr(128, 0, 0)));
    number.setFontWeight(QFont::Bold);
    view.styleDigits(number);
    QTextCharFormat word;
    word.setForeground(colorFromBgr(rgbToBgr(255, 0, 0)));
    const int words = view.styleOccurrences(QStringLiteral("Senhor"), word);

    formatted::Document doc;
    // `doc` keeps the last run's result. Its paragraphs and their pieces are counted below as the
    // runs of formatted text.
    const double describe = medianMs(9, [&] { doc = view.formattedText(); });
    size_t runs = 0;
    for (const auto& p : doc.paragraphs) runs += p.pieces.size();
    std::string rtf;
    const double write = medianMs(9, [&] { rtf = rtf::write(doc); });
    QTemporaryDir dir;
    // Each of the nine runs writes the same Salmos.rtf in the temporary directory, replacing the
    // previous file.
    const double save = medianMs(9, [&] { output::saveRichText(view, dir.filePath("Salmos.rtf")); });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("Salmos.pdf"));
    // Printing takes only 3 runs, so its median is the middle one of three. The PDF left by the
    // last run is the one whose size is printed.
    const double print = medianMs(3, [&] { output::printView(view, printer); });

    std::printf("Salmos whole: %d characters, %zu paragraphs, %zu runs (%d times \"Senhor\")\n", view.textLength(),
                doc.paragraphs.size(), runs, words);
    std::printf("describe the view: median %.1f ms\n", describe);
    std::printf("write the RTF: median %.1f ms, %.1f KB\n", write, double(rtf.size()) / 1024);
    std::printf("export to a file (both, and the rename): median %.1f ms\n", save);
    std::printf("print to a PDF printer: median %.1f ms, %.1f KB of PDF\n", print,
                double(QFile(dir.filePath("Salmos.pdf")).size()) / 1024);
    return 0;
}
