#include "search/SearchEngine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__) && !defined(ORVALEN_SEARCH_PORTABLE)
#define ORVALEN_SEARCH_SSE2 1
#include <emmintrin.h>
#endif

#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

namespace search {
namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

template <typename S>
S trimSpaces(S s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

constexpr unsigned char upperOf(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);  // à..þ, not ÷
    switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
    }
}

constexpr bool isUpperWordLetter(unsigned char c) { return c >= 'A' && c <= 'Z' && c != 'W'; }

template <typename F>
constexpr std::array<unsigned char, 256> byteTable(F f) {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = f(static_cast<unsigned char>(c));
    return t;
}

// Every byte in upper case, and whether a byte, in either case, is a letter of a word.
constexpr auto kUpper = byteTable(upperOf);
constexpr auto kSame = byteTable([](unsigned char c) { return c; });
constexpr auto kWordLetter = byteTable([](unsigned char c) -> unsigned char { return isUpperWordLetter(upperOf(c)); });

}  // namespace

unsigned char upper(unsigned char c) { return kUpper[c]; }

std::string upperCased(std::string_view text) {
    std::string out(text.size(), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(kUpper[in[i]]);
    return out;
}

bool isWordLetter(unsigned char c) { return isUpperWordLetter(c); }

std::optional<std::pair<int, int>> bookRange(bool oldTestament, bool newTestament) {
    if (oldTestament && newTestament) return std::make_pair(0, 65);
    if (newTestament) return std::make_pair(39, 65);
    if (oldTestament) return std::make_pair(0, 38);
    return std::nullopt;
}

std::optional<std::pair<size_t, size_t>> bookSpan(std::string_view scripture, std::string_view book) {
    const size_t start = scripture.find(scripture::chapterKey(book, 1));
    if (start == std::string_view::npos) return std::nullopt;
    std::string end = "#>";
    end += book;
    const size_t stop = scripture.find(end);
    if (stop == std::string_view::npos || stop < start) return std::nullopt;
    return std::make_pair(start, stop);
}

std::string resultLink(const Result& r) {
    return "Res: " + std::to_string(r.number) + " - " + r.book + "  " + r.chapter + ":" + r.verse + " ";
}

// Every key starts with ">", so one walk over the ">"s of the text finds, for
// each book, the first ">Book [1]" and the first "#>Book", exactly where
// bookSpan's two finds from the start would: the cost is one pass over the
// text, whatever the number of books.
Corpus::Corpus(std::string_view scripture) : text_(scripture) {
    const std::vector<scripture::Book>& books = scripture::books();
    if (text_.empty()) {
        spans_.assign(books.size(), std::nullopt);
        return;
    }
    constexpr size_t none = std::string_view::npos;
    std::vector<std::string> firstKeys;  // "Book [1]", without its ">"
    std::vector<size_t> start(books.size(), none), stop(books.size(), none);
    std::array<std::vector<size_t>, 256> byFirstByte;  // the books whose names start with each byte
    for (size_t i = 0; i < books.size(); ++i) {
        firstKeys.push_back(scripture::chapterKey(books[i].name, 1).substr(1));
        if (!books[i].name.empty()) byFirstByte[static_cast<unsigned char>(books[i].name[0])].push_back(i);
    }
    size_t open = 2 * books.size();  // markers still to find
    const char* const base = text_.data();
    const size_t n = text_.size();
    for (const void* hit = std::memchr(base, '>', n); hit && open > 0;) {
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - base);
        const std::string_view after = text_.substr(at + 1);
        if (!after.empty()) {
            for (size_t i : byFirstByte[static_cast<unsigned char>(after[0])]) {
                if (start[i] == none && after.starts_with(firstKeys[i])) {
                    start[i] = at;
                    --open;
                }
                if (stop[i] == none && at > 0 && base[at - 1] == '#' && after.starts_with(books[i].name)) {
                    stop[i] = at - 1;
                    --open;
                }
            }
        }
        hit = at + 1 < n ? std::memchr(base + at + 1, '>', n - at - 1) : nullptr;
    }
    spans_.reserve(books.size());
    for (size_t i = 0; i < books.size(); ++i) {
        if (start[i] == none || stop[i] == none || stop[i] < start[i]) spans_.emplace_back(std::nullopt);
        else spans_.emplace_back(std::make_pair(start[i], stop[i]));
    }
}

const std::optional<std::pair<size_t, size_t>>& Corpus::span(int book) const {
    return spans_.at(static_cast<size_t>(book));
}

Run::Run(const Corpus& corpus, std::string searchText, Options options)
    : corpus_(corpus), text_(std::move(searchText)), options_(options) {
    fold_ = options_.matchCase ? kSame : kUpper;
    needle_ = options_.matchCase ? text_ : upperCased(text_);
    // Horspool: past a byte that reads as the needle's character at j (not
    // the last), the needle may move on m - 1 - j; past any other, m.
    const size_t m = needle_.size();
    std::array<size_t, 256> byNeedleChar;
    byNeedleChar.fill(m);
    for (size_t j = 0; j + 1 < m; ++j) byNeedleChar[static_cast<unsigned char>(needle_[j])] = m - 1 - j;
    for (int c = 0; c < 256; ++c) shift_[static_cast<size_t>(c)] = byNeedleChar[fold_[static_cast<size_t>(c)]];
    if (m == 0) return;
    first_ = otherFirst_ = static_cast<unsigned char>(needle_.front());
    last_ = otherLast_ = static_cast<unsigned char>(needle_.back());
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        if (b != first_ && fold_[b] == first_) otherFirst_ = b;
        if (b != last_ && fold_[b] == last_) otherLast_ = b;
    }
}

bool Run::readsAsNeedle(const unsigned char* at) const {
    const auto* needle = reinterpret_cast<const unsigned char*>(needle_.data());
    for (size_t k = 0; k < needle_.size(); ++k)
        if (fold_[at[k]] != needle[k]) return false;
    return true;
}

size_t Run::find(const unsigned char* text, size_t n, size_t from) const {
    const size_t m = needle_.size();
    if (m > n) return std::string_view::npos;
    size_t i = from;
#if ORVALEN_SEARCH_SSE2
    // Sixteen places at a time: those whose first byte reads as the needle's
    // first and whose last byte reads as its last are checked in full.
    const __m128i first = _mm_set1_epi8(static_cast<char>(first_));
    const __m128i otherFirst = _mm_set1_epi8(static_cast<char>(otherFirst_));
    const __m128i last = _mm_set1_epi8(static_cast<char>(last_));
    const __m128i otherLast = _mm_set1_epi8(static_cast<char>(otherLast_));
    for (; i + m - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + m - 1));
        const __m128i startsRight = _mm_or_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(a, otherFirst));
        const __m128i endsRight = _mm_or_si128(_mm_cmpeq_epi8(b, last), _mm_cmpeq_epi8(b, otherLast));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(startsRight, endsRight))); mask;
             mask &= mask - 1) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
            if (readsAsNeedle(text + at)) return at;
        }
    }
#endif
    // Horspool, for the end of the text (or all of it).
    while (i <= n - m) {
        const unsigned char end = text[i + m - 1];
        if (fold_[end] == last_ && readsAsNeedle(text + i)) return i;
        i += shift_[end];
    }
    return std::string_view::npos;
}

Control Run::scan(int firstBook, int lastBook, Listener& listener) {
    const std::string_view all = corpus_.text();
    const int books = static_cast<int>(scripture::books().size());
    for (int i = std::max(firstBook, 0); i <= lastBook && i < books; ++i) {
        const auto& span = corpus_.span(i);
        if (!span) continue;  // a book without its markers has nothing to search
        const auto [from, to] = *span;
        const Control c = scanBook(all.substr(from, to - from), listener);
        if (c != Control::Go) return c;
    }
    return Control::Go;
}

Control Run::scanBook(std::string_view book, Listener& listener) {
    if (needle_.empty()) return Control::Go;  // an empty text would match everywhere
    const size_t n = book.size();
    const size_t m = needle_.size();
    const auto* text = reinterpret_cast<const unsigned char*>(book.data());
    constexpr size_t none = std::string_view::npos;

    // Hits come in order, so what one hit looked up serves the next: the
    // nearest digit at or before bytes 1..digitsTo, the end of the verse
    // after that digit, the nearest key up to keysTo and what it names. Each
    // byte of the book is then looked at a bounded number of times however
    // many hits it has.
    size_t digitsTo = 0, lastDigit = 0;
    size_t verseOf = none, verseEnd = 0;
    size_t keysTo = none, lastKey = none;
    size_t readKey = none;
    Result r;

    size_t from = 0;
    for (;;) {
        const Control c = listener.check(resultCount_);
        if (c != Control::Go) return c;

        const size_t pos = find(text, n, from);
        if (pos == none) return Control::Go;

        if (options_.wholeWords) {
            const bool before = pos > 0 && kWordLetter[text[pos - 1]];
            const size_t afterPos = pos + m;
            const bool after = afterPos < n && kWordLetter[text[afterPos]];
            if (before || after) {
                from = pos + 1;
                continue;
            }
        }

        // The verse number: the nearest digit at or before the hit (the
        // book's first character is not looked at), with up to two more before it.
        size_t d = pos;
        while (d > digitsTo && !isDigit(text[d])) --d;
        if (d == digitsTo) d = lastDigit;  // nothing new: the digit found before, or none (0)
        digitsTo = pos;
        lastDigit = d;
        if (d >= 1) {
            size_t numberStart = d;
            while (numberStart > 0 && d - numberStart < 2 && isDigit(text[numberStart - 1])) --numberStart;
            // The verse runs to the next digit or key, at most 1000 characters on.
            if (verseOf != d) {
                size_t e = d + 1;
                const size_t limit = std::min(n, d + 1001);
                while (e < limit && text[e] != '>' && !isDigit(text[e])) ++e;
                verseOf = d;
                verseEnd = e;
            }
            const size_t e = verseEnd;
            if (e >= d + 2) {
                const std::string_view verse = trimSpaces(book.substr(d + 1, e - d - 2));
                if (verse.size() > 10 && verse != lastVerseText_) {
                    // The chapter's key: the nearest ">" before, read for at most 29 characters.
                    const size_t upTo = std::min(d + 1, n - 1);
                    if (keysTo == none || upTo > keysTo) {
                        const size_t lookFrom = keysTo == none ? 0 : keysTo + 1;
                        if (const void* key = memrchr(text + lookFrom, '>', upTo + 1 - lookFrom))
                            lastKey = static_cast<size_t>(static_cast<const unsigned char*>(key) - text);
                        keysTo = upTo;
                    }
                    const size_t g = lastKey == none ? 0 : lastKey;
                    if (readKey != g) {
                        r.book.clear();
                        r.chapter.clear();
                        for (size_t i = g; i < n && i < g + 29; ++i) {
                            const char ch = book[i];
                            if (ch == ']') break;
                            if (isDigit(static_cast<unsigned char>(ch))) r.chapter += ch;
                            else if (ch != '>' && ch != '[') r.book += ch;
                        }
                        r.book = std::string(trimSpaces(std::string_view(r.book)));
                        readKey = g;
                    }
                    r.verse.assign(book.substr(numberStart, d - numberStart + 1));
                    r.text.assign(verse);
                    r.number = ++resultCount_;
                    listener.listed(r);
                }
                lastVerseText_.assign(verse);
            }
        }
        listener.turn();
        from = pos + 1;
    }
}

// ---- reading a line of the results back ------------------------------------

bool isLink(std::u16string_view line, std::u16string_view tail) {
    const std::u16string_view trimmed = trimSpaces(line);
    if (trimmed.empty()) return false;
    const std::u16string_view res = u"Res: ";
    const size_t first = trimmed.find(res);
    if (first == std::u16string_view::npos) return false;
    const size_t next = trimmed.find(res, first + res.size());
    const std::u16string_view between = trimmed.substr(first + res.size(),
        next == std::u16string_view::npos ? std::u16string_view::npos : next - first - res.size());
    if (between.empty()) return false;
    return !trimSpaces(tail).empty();
}

Link decodeLink(std::u16string_view line) {
    std::u16string_view r = line;
    if (const size_t dash = line.find(u'-'); dash != std::u16string_view::npos) {
        r = line.substr(dash + 1);
        if (const size_t next = r.find(u'-'); next != std::u16string_view::npos) r = r.substr(0, next);
    }
    r = trimSpaces(r.substr(0, r.find(u':')));
    std::u16string runs[2];
    int run = 0;
    for (char16_t c : r) {
        const bool digit = c >= u'0' && c <= u'9';
        if (run == 0 && digit) run = 1;
        else if (run == 1 && !digit) break;  // the third run is not needed
        runs[run] += c;
    }
    Link link;
    link.book = std::u16string(trimSpaces(std::u16string_view(runs[0])));
    const std::u16string_view digits = trimSpaces(std::u16string_view(runs[1]));
    if (!digits.empty() && digits.size() < 6) {
        int value = 0;
        for (char16_t c : digits) value = value * 10 + (c - u'0');
        link.chapter = value;
    }
    return link;
}

}  // namespace search
