#pragma once
// Reads the translators' source files of the Bíblia Livre and writes the
// program's biblia.Txt from them and from our introduction pages.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bibliagen {

struct ParsedBook {
    // chapter -> verses in order; verse k is verses[k - 1] (UTF-8 text).
    std::map<int, std::vector<std::string>> chapters;
    std::vector<std::string> problems;  // verse numbers out of order and the like
};

// Parses one book file: "\v Gn.1.1" lines open verses; text lines of a verse
// are joined; the translators' supplied words stay as plain words; footnotes
// (with their keys and references) are dropped; a psalm's title goes to the
// start of verse 1.
ParsedBook parseBook(std::string_view utf8);

// Joins a new piece of verse text to what came before: pieces that meet
// without white space get a single space between them, unless the new piece
// starts with closing punctuation or a hyphenated pronoun ("-lhe").
void appendPiece(std::string& text, std::string_view piece);

// The source file stem of each book of the catalogue, in canonical order.
const std::vector<std::string>& sourceStems();

struct BookPages {
    std::string name;                       // Windows-1252, as in the catalogue
    std::string introduction;               // UTF-8, lines separated by '\n'
    std::map<int, std::vector<std::string>> chapters;  // UTF-8 verses
};

// Writes the scripture in the program's layout, as Windows-1252 with CR LF:
// for each book ">B [0]", the introduction, ">B [1]" ... each chapter's
// verses as "n text" lines, and "#>B [N+1]" after the last chapter.
// Fails (returns false, with *error) on text the layout cannot hold.
bool writeBiblia(const std::vector<BookPages>& books, std::string* out, std::string* error);

}  // namespace bibliagen
