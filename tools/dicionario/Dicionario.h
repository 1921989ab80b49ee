#pragma once
// Builds the dictionary's files from our sources: "@Headword" lines, each
// followed by the entry's paragraphs.

#include <string>
#include <string_view>
#include <vector>

#include "BibleText.h"
#include "Names.h"

namespace dicgen {

struct Entry {
    std::string word;                     // UTF-8
    std::vector<std::string> paragraphs;  // UTF-8
};

// Reads one source file; *error names the first line it cannot take.
std::vector<Entry> parseSource(std::string_view utf8, std::string* error);

// Alphabetical order as a reader expects it: accents and case do not count
// ("Éfeso" among the E's), the spelling decides only between equals.
void sortEntries(std::vector<Entry>& entries);

// The two files, Windows-1252 with CR LF: minidic.dat lists the words, one a
// line; dic.dat holds ">" + word, the entry, and ">FIM" at the end. Fails on
// duplicate words, on text the layout cannot hold (">" in an entry), on
// characters Windows-1252 lacks, or when the last word is not "Zorobabel".
bool writeFiles(const std::vector<Entry>& entries, std::string* dic, std::string* minidic, std::string* error);

// What keeps the entries from speaking the reader's Bible, one line each
// (empty when nothing does):
// - a reference to a chapter or verse the Bible text lacks;
// - a headword the text never uses, unless the entry says what it uses;
// - a cross-reference ("Ver Abraão.") to a word that has no entry;
// - a person or place the text names `minimumNames` times or more with no
//   entry of its own (see contentcheck::nameCounts and NotNames).
std::vector<std::string> checkEntries(const std::vector<Entry>& entries, const contentcheck::BibleText& bible,
                                      const contentcheck::NotNames& notNames, int minimumNames = 20);

}  // namespace dicgen
