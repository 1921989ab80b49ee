#pragma once
// A rich text view shows one paragraph per line, but its text is read and
// addressed with the line breaks written out: CR LF counts two characters,
// a lone LF or CR one. LineBreaks remembers the break after each paragraph
// and answers how many extra characters stand before a paragraph.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineBreaks {
public:
    enum Kind : uint8_t { CrLf, Lf, Cr };

    // Splits UTF-16 text at its line breaks: the paragraphs' texts go to
    // *lines joined by '\n', and the kinds of the breaks are returned.
    static std::vector<Kind> split(std::u16string_view text, std::u16string* joined);

    static int length(Kind k) { return k == CrLf ? 2 : 1; }
    static const char16_t* chars(Kind k) { return k == CrLf ? u"\r\n" : k == Lf ? u"\n" : u"\r"; }

    void clear() { kinds_.clear(); invalidateFrom(0); }
    int count() const { return static_cast<int>(kinds_.size()); }
    Kind at(int i) const { return kinds_[static_cast<size_t>(i)]; }

    // Replaces `removed` breaks from break index `first` on by `added`.
    void splice(int first, int removed, const std::vector<Kind>& added);

    // CR LF breaks among the breaks before paragraph `block` (0-based): the
    // characters that the text has more than the paragraphs before it.
    int extraBefore(int block) const;

private:
    void invalidateFrom(int block) const;

    std::vector<Kind> kinds_;
    mutable std::vector<int> prefix_{0};  // prefix_[b] = extraBefore(b), valid for b < prefix_.size()
};
