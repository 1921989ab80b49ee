#pragma once
// The "Mini Dicionário Bíblico": its word list and the lookup of an entry.
// Texts are Windows-1252.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dictionary {

// The lines of a text: CR LF or a lone CR ends a line.
std::vector<std::string> splitLines(std::string_view text);

struct WordList {
    std::vector<std::string> words;  // the lines read, as they stand
    std::string error;               // the system's words for a failure; empty when all went well
};
// Reads the word list file line by line. On a failure the lines read before
// it are kept.
WordList loadList(const std::string& path);

// Spaces before and after a word of the list do not count.
std::string_view trimmed(std::string_view word);

// The entry of `word`: from its marker (">" + word) up to the marker of the
// next word of the list, or up to ">FIM" for "Zorobabel", the last word;
// the word's own marker is taken out wherever it stands in it. Empty when a
// marker is missing or they stand in the wrong order.
std::string entry(std::string_view dictionaryText, std::string_view word, std::optional<std::string_view> nextWord);

// What the entry view shows for the word at `index` of the list:
// "Palavra: " and the word in double quotes, followed directly by its entry.
std::string lookup(std::string_view dictionaryText, const std::vector<std::string>& words, size_t index);

}  // namespace dictionary
