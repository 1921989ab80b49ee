#pragma once
// The line and the word under the mouse in a text whose lines end with CR LF.

#include <optional>
#include <string>
#include <string_view>

namespace textspan {

// The run of text around the character at index k: the scan starts at the
// character before it, goes back to the first CR or `left` delimiter and
// forward to the first CR or `right` delimiter; the delimiters are not part
// of the result. Without delimiters that is the whole line, with the LF of
// the previous line break in front of it for every line but the first.
// Empty for k <= 0 or when fewer than one character lies between the ends.
std::u16string textSpanAt(std::u16string_view text, int k, std::optional<char16_t> left,
                          std::optional<char16_t> right);

// What a right press does with the word under the mouse.
struct PointedWordOffer {
    std::u16string word;   // cut before the first ) . ? : ; , ! or '
    bool searchEnabled;    // false for words of fewer than two characters
};
PointedWordOffer offerPointedWord(std::u16string_view word);

}  // namespace textspan
