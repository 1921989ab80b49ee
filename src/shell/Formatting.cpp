// Colouring a chapter on screen: verse numbers, the heading and searched
// words, and applying the current colours and font size.

#include <QTextCharFormat>

#include "platform/Colors.h"
#include "platform/RichTextView.h"
#include "platform/TabStrip.h"
#include "shell/MainWindow.h"

namespace {

QTextCharFormat charFormat(uint32_t colour, int size, bool bold, bool italic) {
    QTextCharFormat f;
    f.setForeground(colorFromBgr(colour));
    f.setFontPointSize(size);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    return f;
}

}  // namespace

void MainWindow::HighlightOccurrences(RichTextView* view, const QString& word, uint32_t colour, int size, bool bold,
                                      bool italic) {
    if (!view || word.isEmpty()) return;
    view->styleOccurrences(word, charFormat(colour, size, bold, italic));
    // What would be typed at the end stays plain.
    view->setCaretFormatAtEnd(charFormat(0, size, false, false));
}

void MainWindow::FormatChapter() {
    RichTextView* view = activeChapterView();
    if (!view) return;
    const QTextCharFormat number = charFormat(VerseNumberColour, FormatFontSize(), true, false);
    // Every decimal digit is part of a verse number.
    view->styleDigits(number);
    view->styleOccurrences(QStringLiteral("Comentários"), number);
    // The heading: the book's name followed by two spaces.
    view->styleOccurrences(currentBook() + QStringLiteral("  "), number);
    view->setCaretFormatAtEnd(charFormat(0, FormatFontSize(), false, false));
    if (view->textLength() > 0) CaretToStart();
}

void MainWindow::mInterface() {
    RefreshForm();
    FormatChapter();
}

void MainWindow::SetViewRedraw(RichTextView* view, bool suspend) {
    if (!view) return;
    if (suspend) view->suspendDrawing();
    else view->resumeDrawing();
}

void MainWindow::HighlightSearchWordInChapter(const QString& word) {
    RichTextView* view = activeChapterView();
    if (!view) return;
    SetViewRedraw(view, true);
    HighlightOccurrences(view, word, KeyWordColour, FormatFontSize(), false, false);
    if (view->textLength() > 0) CaretToStart();
    SetViewRedraw(view, false);
}

void MainWindow::HighlightSearchWordInResults(RichTextView* results, const QString& word) {
    HighlightOccurrences(results, word, KeyWordColour, FormatFontSize(), false, false);
}

void MainWindow::SetCorAtual() {
    MarkerColour = currentSettings.markerColour;
    const auto kind = activeKind();
    const bool reload = kind && *kind == shell::WindowKind::Chapter;
    RichTextView* view = activeChapterView();
    // The new colours and the chapter loaded again over them are laid out
    // and drawn together, once.
    if (view) {
        view->suspendDrawing();
        view->beginBatch();
    }
    if (view) {
        QTextCharFormat all;
        all.setForeground(colorFromBgr(currentSettings.textColour));
        all.setFontPointSize(FormatFontSize());
        view->styleAll(all);
        view->setSelStart(0);
        view->setBackColor(currentSettings.backgroundColour);
    }
    VerseNumberColour = currentSettings.verseNumberColour;
    LinkColour = currentSettings.linkColour;
    KeyWordColour = currentSettings.keyWordColour;
    if (reload) LoadChapter(currentBook());
    if (view) {
        view->endBatch();
        view->resumeDrawing();
    }
}
