#include "search/SearchEngine.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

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

// The last position at or before a given one that holds a character of a
// kind, for positions that never go back: each character of the book is
// looked at once, however many hits there are. (Scanning back from every
// hit made a text with few verse numbers or keys cost its length for each
// hit.)
class LastBefore {
public:
    LastBefore(std::string_view text, bool (*match)(unsigned char), size_t first)
        : text_(text), match_(match), next_(first) {}
    size_t at(size_t pos) {
        for (; next_ <= pos && next_ < text_.size(); ++next_)
            if (match_(static_cast<unsigned char>(text_[next_]))) found_ = next_;
        return found_;
    }

private:
    std::string_view text_;
    bool (*match_)(unsigned char);
    size_t next_;
    size_t found_ = std::string_view::npos;
};

bool isKeyStart(unsigned char c) { return c == '>'; }

}  // namespace

unsigned char upper(unsigned char c) {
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

std::string upperCased(std::string_view text) {
    std::string out(text.size(), '\0');
    std::transform(text.begin(), text.end(), out.begin(),
                   [](char c) { return static_cast<char>(upper(static_cast<unsigned char>(c))); });
    return out;
}

bool isWordLetter(unsigned char c) { return c >= 'A' && c <= 'Z' && c != 'W'; }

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

const std::string& Corpus::upper() const {
    if (!upperReady_) {
        upper_ = upperCased(text_);
        upperReady_ = true;
    }
    return upper_;
}

const std::optional<std::pair<size_t, size_t>>& Corpus::span(int book) const {
    if (spans_.empty())
        for (const scripture::Book& b : scripture::books()) spans_.push_back(bookSpan(text_, b.name));
    return spans_.at(static_cast<size_t>(book));
}

Run::Run(const Corpus& corpus, std::string searchText, Options options)
    : corpus_(corpus), text_(std::move(searchText)), options_(options) {
    needle_ = options_.matchCase ? text_ : upperCased(text_);
}

Control Run::scan(int firstBook, int lastBook, Listener& listener) {
    const std::string_view all = corpus_.text();
    const std::string_view upperAll = options_.matchCase ? std::string_view() : std::string_view(corpus_.upper());
    const int books = static_cast<int>(scripture::books().size());
    for (int i = std::max(firstBook, 0); i <= lastBook && i < books; ++i) {
        const auto& span = corpus_.span(i);
        if (!span) continue;  // a book without its markers has nothing to search
        const auto [from, to] = *span;
        const std::string_view text = all.substr(from, to - from);
        const std::string_view upperText = options_.matchCase ? text : upperAll.substr(from, to - from);
        const Control c = scanBook(text, upperText, listener);
        if (c != Control::Go) return c;
    }
    return Control::Go;
}

Control Run::scanBook(std::string_view book, std::string_view upperBook, Listener& listener) {
    if (needle_.empty()) return Control::Go;  // an empty text would match everywhere
    const std::string_view haystack = options_.matchCase ? book : upperBook;
    const std::boyer_moore_horspool_searcher searcher(needle_.begin(), needle_.end());
    const size_t n = book.size();
    size_t from = 0;
    LastBefore lastDigit(book, isDigit, 1);  // the book's first character is not looked at
    LastBefore lastKey(book, isKeyStart, 0);
    for (;;) {
        const Control c = listener.check(resultCount_);
        if (c != Control::Go) return c;

        const auto hit = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from), haystack.end(), searcher);
        if (hit == haystack.end()) return Control::Go;
        const size_t pos = static_cast<size_t>(hit - haystack.begin());

        if (options_.wholeWords) {
            const bool before = pos > 0 && isWordLetter(upper(static_cast<unsigned char>(book[pos - 1])));
            const size_t afterPos = pos + needle_.size();
            const bool after = afterPos < n && isWordLetter(upper(static_cast<unsigned char>(book[afterPos])));
            if (before || after) {
                from = pos + 1;
                continue;
            }
        }

        // The verse number: the nearest digit at or before the hit (the
        // book's first character is not looked at), with up to two more before it.
        const size_t d = lastDigit.at(pos);
        if (d != std::string_view::npos) {
            size_t numberStart = d;
            while (numberStart > 0 && d - numberStart < 2 && isDigit(static_cast<unsigned char>(book[numberStart - 1])))
                --numberStart;
            // The verse runs to the next digit or key, at most 1000 characters on.
            size_t e = d + 1;
            const size_t limit = std::min(n, d + 1001);
            while (e < limit && book[e] != '>' && !isDigit(static_cast<unsigned char>(book[e]))) ++e;
            if (e >= d + 2) {
                const std::string_view verse = trimSpaces(book.substr(d + 1, e - d - 2));
                // The chapter's key: the nearest ">" before, read for at most 29 characters.
                Result r;
                const size_t upTo = std::min(d + 1, n - 1);
                const size_t key = lastKey.at(upTo);
                const size_t g = key == std::string_view::npos ? 0 : key;
                for (size_t i = g; i < n && i < g + 29; ++i) {
                    const char ch = book[i];
                    if (ch == ']') break;
                    if (isDigit(static_cast<unsigned char>(ch))) r.chapter += ch;
                    else if (ch != '>' && ch != '[') r.book += ch;
                }
                r.book = std::string(trimSpaces(std::string_view(r.book)));
                r.verse = std::string(book.substr(numberStart, d - numberStart + 1));
                r.text = std::string(verse);
                if (r.text.size() > 10 && r.text != lastVerseText_) {
                    r.number = ++resultCount_;
                    listener.listed(r);
                }
                lastVerseText_ = std::move(r.text);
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
