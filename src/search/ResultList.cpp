#include "search/ResultList.h"

#include <QTextLayout>
#include <algorithm>

#include "platform/RichTextView.h"
#include "platform/Text.h"

namespace {

// What a character is: bit 1 a reference, bit 2 an occurrence of the key word.
enum : unsigned char { Plain = 0, Link = 1, KeyWord = 2 };

// The list goes into the view four verses (sixteen lines) to a paragraph: a
// long list is written several times faster than one line to a paragraph,
// and a paragraph is still quick to lay out and to point into.
constexpr int kLinesPerParagraph = 16;

}  // namespace

ResultList::ResultList(const QTextCharFormat& plain, const QTextCharFormat& link) : plain_(plain), link_(plain) {
    link_.merge(link);
}

void ResultList::add(const search::Result& r) {
    ++count_;
    text_ += QStringLiteral("\r\n\r\n");
    const std::string link = search::resultLink(r);
    links_.append({int(text_.size()), int(link.size())});
    appendCp1252(text_, link);
    text_ += QStringLiteral("\r\n");
    appendCp1252(text_, r.text);
    text_ += QStringLiteral("\r\n");
}

void ResultList::write(RichTextView& view, const QString& keyWord, const QTextCharFormat& keyWordFormat) {
    if (count_ == 0) return;
    // A key word across lines is looked for in the written text as a whole.
    const bool acrossLines = keyWord.contains(u'\r') || keyWord.contains(u'\n');
    const QString inLines = acrossLines ? QString() : keyWord;
    QTextCharFormat formats[4] = {plain_, link_, plain_, link_};
    formats[KeyWord].merge(keyWordFormat);
    formats[Link | KeyWord].merge(keyWordFormat);

    // What each character is, and so the format it is written in.
    const qsizetype n = text_.size();
    std::vector<unsigned char> kind(size_t(n), Plain);
    for (const auto& [start, length] : links_) std::fill_n(kind.begin() + start, length, Link);
    // The key word: a match never spans a line break, which the key word
    // does not hold, so looking through the whole text finds, line by line,
    // what looking in each line finds.
    if (!inLines.isEmpty())
        for (qsizetype at = text_.indexOf(inLines, 0, Qt::CaseInsensitive); at >= 0;
             at = text_.indexOf(inLines, at + inLines.size(), Qt::CaseInsensitive))
            for (qsizetype i = 0; i < inLines.size(); ++i) kind[size_t(at + i)] |= KeyWord;
    // Runs of one kind; the rest is plain.
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype i = 0; i < n;) {
        const unsigned char k = kind[size_t(i)];
        qsizetype j = i + 1;
        while (j < n && kind[size_t(j)] == k) ++j;
        if (k != Plain) ranges.append({int(i), int(j - i), formats[k]});
        i = j;
    }
    view.appendFormatted(text_, plain_, ranges, kLinesPerParagraph);
    if (acrossLines) view.styleOccurrences(keyWord, keyWordFormat);
    text_.clear();
    links_.clear();
    count_ = 0;
}
