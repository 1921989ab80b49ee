/*
 * Applies character formats to a RichTextView: a chapter's verse numbers and heading, a searched
 * word, or one colour and size over everything. Each entry point does nothing for a null view, and
 * every colour is a BGR value turned into a QColor by colorFromBgr.
 */
#include "scripture/ChapterFormatting.h"

#include <QTextCharFormat>

#include "platform/Colors.h"
#include "platform/RichTextView.h"

namespace scripture {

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

void HighlightOccurrences(RichTextView* view, const QString& word, uint32_t colour, int size, bool bold, bool italic) {
    // An empty word styles nothing and leaves the caret format untouched.
    if (!view || word.isEmpty()) return;
    view->styleOccurrences(word, charFormat(colour, size, bold, italic));
    // What would be typed at the end stays plain.
    view->setCaretFormatAtEnd(charFormat(0, size, false, false));
}

void FormatChapter(RichTextView* view, const QString& book, const ActiveFormatting& f) {
    if (!view) return;
    // One bold format in the verse-number colour serves the digits, the comment label and the
    // heading alike.
    const QTextCharFormat number = charFormat(f.VerseNumberColour, f.FormatFontSize, true, false);
    // Every decimal digit is part of a verse number.
    view->styleDigits(number);
    view->styleOccurrences(QStringLiteral("Comentários"), number);
    // The heading: the book's name followed by two spaces.
    view->styleOccurrences(book + QStringLiteral("  "), number);
    view->setCaretFormatAtEnd(charFormat(0, f.FormatFontSize, false, false));
    // The caret goes to the top only when there is text.
    if (view->textLength() > 0) view->setSelStart(0);
}

void SetViewRedraw(RichTextView* view, bool suspend) {
    if (!view) return;
    if (suspend) view->suspendDrawing();
    else view->resumeDrawing();
}

void HighlightSearchWordInChapter(RichTextView* view, const QString& word, const ActiveFormatting& f) {
    if (!view) return;
    // Drawing stays suspended through the styling and the caret move, and is resumed even when the
    // word is empty.
    SetViewRedraw(view, true);
    HighlightOccurrences(view, word, f.KeyWordColour, f.FormatFontSize, false, false);
    if (view->textLength() > 0) view->setSelStart(0);
    SetViewRedraw(view, false);
}

void HighlightSearchWordInResults(RichTextView* results, const QString& word, const ActiveFormatting& f) {
    // Unlike the chapter variant, this neither suspends drawing nor moves the caret.
    HighlightOccurrences(results, word, f.KeyWordColour, f.FormatFontSize, false, false);
}

void applyLook(RichTextView* view, uint32_t textColour, uint32_t backgroundColour, int size) {
    if (!view) return;
    QTextCharFormat all;
    all.setForeground(colorFromBgr(textColour));
    all.setFontPointSize(size);
    view->styleAll(all);
    view->setSelStart(0);
    view->setBackColor(backgroundColour);
}

}  // namespace scripture
