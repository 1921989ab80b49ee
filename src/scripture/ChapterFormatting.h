#pragma once
// Colouring text on screen: the verse numbers and the heading of a chapter,
// the searched word in a chapter or a result list, and the current colours
// and size over a whole chapter.

#include <QString>
#include <cstdint>

#include "scripture/ActiveFormatting.h"

class RichTextView;

namespace scripture {

// Styles every occurrence of `word` (ignoring case, never overlapping, also
// inside longer words); what would be typed at the end stays plain.
void HighlightOccurrences(RichTextView* view, const QString& word, uint32_t colour, int size, bool bold, bool italic);

// Styles a freshly loaded chapter of `book`: every digit, "Comentários" and
// the heading (the book's name and two spaces), bold in the verse-number
// colour; the caret goes back to the top.
void FormatChapter(RichTextView* view, const QString& book, const ActiveFormatting& f);

// Suspends or resumes the drawing of a view.
void SetViewRedraw(RichTextView* view, bool suspend);

// The searched word in the key-word colour, in an opened chapter or in a
// search window's results.
void HighlightSearchWordInChapter(RichTextView* view, const QString& word, const ActiveFormatting& f);
void HighlightSearchWordInResults(RichTextView* results, const QString& word, const ActiveFormatting& f);

// The text colour and size over the whole view, and its background.
void applyLook(RichTextView* view, uint32_t textColour, uint32_t backgroundColour, int size);

}  // namespace scripture
