#pragma once
// The search window's list on its way into the results view: each verse
// found under its reference line ("\r\n\r\n" reference "\r\n" verse "\r\n"),
// the reference underlined in the link colour, and every occurrence of the
// searched text, in any case, inside words too, in the key-word colour.
//
// The verses are gathered while the search runs and written when it ends,
// with every format in place as the text goes in: no format is changed
// afterwards, range by range. The formats are those that writing the list
// plain, then underlining the references, then colouring the occurrences
// would give.

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <utility>

#include "search/SearchEngine.h"

class RichTextView;

class ResultList {
public:
    // `plain` for the text, `link` merged over it for the references.
    ResultList(const QTextCharFormat& plain, const QTextCharFormat& link);

    void add(const search::Result& result);
    int size() const { return count_; }

    // Writes what was added at the end of the view, in one pass, and forgets
    // it. With a key word, each occurrence of it in a line (found ignoring
    // case, without overlaps, as RichTextView::styleOccurrences finds it) has
    // `keyWordFormat` merged over what it has. (A key word that holds a line
    // break is coloured afterwards, over the whole text.)
    void write(RichTextView& view, const QString& keyWord, const QTextCharFormat& keyWordFormat);

private:
    QTextCharFormat plain_, link_;
    QString text_;
    QList<std::pair<int, int>> links_;  // start and length in text_
    int count_ = 0;
};
