#pragma once
// Names of persons and places in the Bible text, counted, and the rule that
// every name the text uses often has its dictionary entry.
//
// A name is a word written with a capital (not all in capitals, like
// "SENHOR"). When the text never writes the same word in small letters,
// every occurrence counts ("Gileade"). When it does ("Num", "num"; "Ai",
// "ai"), only the occurrences inside a sentence count, since a capital after
// ".", "!", "?", ":", ";", an opening quotation mark or a dash may just begin
// a sentence or a line of poetry.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BibleText.h"

namespace contentcheck {

// Name (Windows-1252) -> times the text names it.
std::map<std::string, int> nameCounts(const BibleText& bible);

// The words of a list (UTF-8, one a line, "#" starts a comment) that the
// text capitalizes but that are not persons or places ("Deus", "Selá"), or
// that a longer headword covers, written "Vermelho = Mar Vermelho".
struct NotNames {
    std::set<std::string> words;                // Windows-1252
    std::map<std::string, std::string> coveredBy;  // word -> headword, Windows-1252
};
NotNames parseNotNames(std::string_view utf8);

struct Uncovered {
    std::string name;  // Windows-1252
    int count;
};
// Names counted `minimum` times or more that have no headword of their own,
// are not in the list, and are not covered by a headword that exists.
std::vector<Uncovered> uncoveredNames(const std::map<std::string, int>& counts, const std::set<std::string>& headwords,
                                      const NotNames& notNames, int minimum = 20);

}  // namespace contentcheck
