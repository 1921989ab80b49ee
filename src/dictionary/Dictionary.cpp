/*
 * Loads the word list and builds the view of one word, cutting its entry from the dictionary text
 * between the marker ">word" and the marker of the next word in the list.
 */
#include "dictionary/Dictionary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/TextFile.h"

namespace dictionary {

std::vector<std::string> splitLines(std::string_view text) { return textfile::splitLines(text); }

WordList loadList(const std::string& path) {
    WordList list;
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        list.error = textfile::errorText(errno ? errno : ENOENT);
        return list;
    }
    std::string data;
    char buf[1 << 14];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    // After a read error, only the text up to the last CR is kept, so a line cut short is dropped.
    if (std::ferror(f)) {
        list.error = textfile::errorText(errno ? errno : EIO);
        // Only the lines read whole count.
        const size_t lastBreak = data.find_last_of('\r');
        data.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    std::fclose(f);
    list.words = splitLines(data);
    return list;
}

std::string_view trimmed(std::string_view word) {
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    return word;
}

std::string entry(std::string_view text, std::string_view word, std::optional<std::string_view> nextWord) {
    if (!nextWord) return {};
    const std::string start = ">" + std::string(word);
    const std::string end = ">" + std::string(*nextWord);
    const size_t s = text.find(start);
    const size_t e = text.find(end);
    // Each marker is the first match, which may be the start of a longer word: ">casa" also
    // matches ">casamento".
    if (s == std::string_view::npos || e == std::string_view::npos || e <= s) return {};
    std::string out;
    const std::string_view cut = text.substr(s, e - s);
    for (size_t i = 0; i < cut.size();) {
        // Every copy of the word's marker is removed from the cut, the first one included: ">casa
        // x >casa y>cavalo" gives " x  y".
        if (cut.compare(i, start.size(), start) == 0) {
            i += start.size();
            continue;
        }
        out += cut[i++];
    }
    return out;
}

std::string lookup(std::string_view text, const std::vector<std::string>& words, size_t index) {
    // An index out of range gives an empty string, without the header.
    if (index >= words.size()) return {};
    const std::string_view word = trimmed(words[index]);
    std::optional<std::string_view> next;
    // "Zorobabel" is bounded by ">FIM". Any other last word has no next word, so its entry comes
    // out empty.
    if (word == "Zorobabel") next = "FIM";
    else if (index + 1 < words.size()) next = trimmed(words[index + 1]);
    return "Palavra: \"" + std::string(word) + "\"" + entry(text, word, next);
}

}  // namespace dictionary
