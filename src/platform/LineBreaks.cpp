/*
 * Splits text into LF-joined paragraphs while recording each break's kind, and keeps a lazily
 * grown prefix count of CR LF breaks that splice trims back whenever breaks change.
 */
#include "platform/LineBreaks.h"

#include <algorithm>

std::vector<LineBreaks::Kind> LineBreaks::split(std::u16string_view text, std::u16string* joined) {
    std::vector<Kind> kinds;
    // The output is never longer than the input, because a CR LF shrinks to one character, so it
    // is sized up front and trimmed at the end.
    joined->resize(text.size());
    char16_t* out = joined->data();
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n') {
                kinds.push_back(CrLf);
                ++i;
            } else {
                kinds.push_back(Cr);
            }
            *out++ = u'\n';
        } else if (c == u'\n') {
            kinds.push_back(Lf);
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    joined->resize(static_cast<size_t>(out - joined->data()));
    return kinds;
}

void LineBreaks::invalidateFrom(int block) const {
    // prefix_[block] depends only on the breaks before that paragraph, so the entries up to block
    // stay valid; prefix_[0] is never dropped.
    const size_t keep = static_cast<size_t>(std::max(block, 0)) + 1;
    if (prefix_.size() > keep) prefix_.resize(keep);
}

void LineBreaks::splice(int first, int removed, const std::vector<Kind>& added) {
    first = std::clamp(first, 0, count());
    removed = std::clamp(removed, 0, count() - first);
    kinds_.erase(kinds_.begin() + first, kinds_.begin() + first + removed);
    kinds_.insert(kinds_.begin() + first, added.begin(), added.end());
    invalidateFrom(first);
}

int LineBreaks::extraBefore(int block) const {
    block = std::clamp(block, 0, count());
    while (prefix_.size() <= static_cast<size_t>(block)) {
        const size_t b = prefix_.size();
        // Each entry adds one if the break before that paragraph is CR LF; for kinds CrLf, Lf the
        // prefix grows to 0, 1, 1.
        prefix_.push_back(prefix_[b - 1] + (kinds_[b - 1] == CrLf ? 1 : 0));
    }
    return prefix_[static_cast<size_t>(block)];
}
