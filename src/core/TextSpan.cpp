/*
 * Finds the stretch of text between delimiters around a character index, and trims a pointed word
 * for a search offer.
 */
#include "core/TextSpan.h"

namespace textspan {

std::u16string textSpanAt(std::u16string_view text, int k, std::optional<char16_t> left,
                          std::optional<char16_t> right) {
    if (k <= 0 || text.empty()) return {};
    const int n = static_cast<int>(text.size());
    // A k past the end is clamped to the last character.
    const int from = std::min(k - 1, n - 1);
    int s = -1;
    for (int i = from; i >= 0; --i) {
        if (text[i] == u'\r' || (left && text[i] == *left)) {
            s = i;
            break;
        }
    }
    int e = n;
    for (int i = from; i < n; ++i) {
        if (text[i] == u'\r' || (right && text[i] == *right)) {
            e = i;
            break;
        }
    }
    // In "ab\r\ncd" with k=5 the scan starts at 'c': s=2 and e=6, so the result is "\ncd".
    if (e - s < 2) return {};
    return std::u16string(text.substr(static_cast<size_t>(s + 1), static_cast<size_t>(e - s - 1)));
}

PointedWordOffer offerPointedWord(std::u16string_view word) {
    if (word.size() < 2) return {std::u16string(), false};
    const size_t cut = word.find_first_of(u").?:;,!'");
    return {std::u16string(word.substr(0, cut)), true};
}

}  // namespace textspan
