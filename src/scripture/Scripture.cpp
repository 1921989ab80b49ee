#include "scripture/Scripture.h"

#include <algorithm>
#include <cstring>

#include "core/Cp1252.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"

namespace scripture {

std::string chapterKey(std::string_view book, int n) {
    std::string key;
    key.reserve(book.size() + 8);
    key += '>';
    key += book;
    key += " [";
    key += std::to_string(n);
    key += ']';
    return key;
}

std::optional<int> chapterNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 32767) return std::nullopt;  // no book comes near
    }
    return static_cast<int>(value);
}

namespace {

// No key comes near this length; a longer one is looked for in the text itself.
constexpr size_t kLongestKey = 64;

}  // namespace

Scripture::Scripture(std::string text) : text_(std::move(text)) {
    const char* const base = text_.data();
    const size_t n = text_.size();
    for (const void* hit = n ? std::memchr(base, '>', n) : nullptr; hit;) {
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - base);
        const size_t room = std::min(kLongestKey, n - at);
        if (const void* close = std::memchr(base + at, ']', room)) {
            const size_t length = static_cast<size_t>(static_cast<const char*>(close) - (base + at)) + 1;
            keys_.try_emplace(std::string(base + at, length), at);
        }
        hit = at + 1 < n ? std::memchr(base + at + 1, '>', n - at - 1) : nullptr;
    }
}

size_t Scripture::findKey(const std::string& key) const {
    // A key ends at its only "]": it stands where the text from a ">" up to
    // the first "]" after it reads as the key.
    if (key.empty() || key.front() != '>' || key.back() != ']' || key.find(']') != key.size() - 1 ||
        key.size() > kLongestKey)
        return text_.find(key);
    const auto found = keys_.find(key);
    return found == keys_.end() ? std::string::npos : found->second;
}

std::optional<Scripture> Scripture::load(const std::string& path, std::string* error) {
    auto data = textfile::readAll(path, error);
    if (!data) return std::nullopt;
    if (data->empty()) {
        if (error) *error = "o arquivo está vazio";
        return std::nullopt;
    }
    return Scripture(std::move(*data));
}

namespace {

std::string heading(std::string_view book, int n) {
    std::string out = "  \r\n";
    out += book;
    out += "  ";
    out += chapterLabel(std::to_string(n));
    out += "  \r\n";
    return out;
}

}  // namespace

std::optional<MissingPart> Scripture::firstMissingPart() const {
    // The keys stand in the catalogue's order, so each is looked for from
    // where the one before it was found; one out of its place is looked for
    // from the start.
    size_t cursor = 0;
    auto find = [&](const std::string& key) {
        size_t at = text_.find(key, cursor);
        if (at == std::string::npos) at = text_.find(key);
        if (at != std::string::npos) cursor = at + key.size();
        return at;
    };
    for (const Book& b : books()) {
        size_t lastChapter = 0;
        for (int n = 0; n <= b.chapters + 1; ++n) {
            if (n == b.chapters + 1) lastChapter = cursor;
            if (find(chapterKey(b.name, n)) == std::string::npos)
                return MissingPart{n <= b.chapters ? MissingPart::Page : MissingPart::End, b.name, std::min(n, b.chapters)};
        }
        const std::string end = "#>" + b.name;
        size_t at = text_.find(end, lastChapter);
        if (at == std::string::npos) at = text_.find(end);
        if (at == std::string::npos) return MissingPart{MissingPart::BookEnd, b.name, b.chapters};
    }
    return std::nullopt;
}

std::string Scripture::missingPageText(std::string_view book, int n) {
    return heading(book, n) + "\r\n" +
           cp1252::fromUtf8("Esta página falta no arquivo “biblia.Txt”, que está danificado. Reinstale o Orvalen "
                            "para recuperá-la.") +
           "\r\n";
}

std::optional<std::string> Scripture::chapterText(std::string_view book, int n) const {
    if (n < 0) return std::nullopt;
    const std::string key = chapterKey(book, n);
    const std::string next = chapterKey(book, n + 1);
    const size_t s = findKey(key);
    if (s == std::string::npos) return std::nullopt;
    const size_t e = findKey(next);
    if (e == std::string::npos || e < s) return std::nullopt;

    std::string out = heading(book, n);
    out.reserve(e - s + book.size() + 32);

    // The page without its own key (wherever it stands) and without "#".
    // The key starts with ">", so only there can it begin.
    std::string_view page(text_.data() + s, e - s);
    size_t pos = 0;
    while (pos < page.size()) {
        size_t run = pos;
        while (run < page.size() && page[run] != '#' && page[run] != '>') ++run;
        out.append(page, pos, run - pos);
        pos = run;
        if (pos == page.size()) break;
        if (page[pos] == '>' && page.compare(pos, key.size(), key) == 0) {
            pos += key.size();
        } else {
            if (page[pos] != '#') out += page[pos];
            ++pos;
        }
    }
    return out;
}

}  // namespace scripture
