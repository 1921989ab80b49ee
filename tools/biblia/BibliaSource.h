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
// (with their keys) and cross-reference blocks are dropped; a psalm's title
// goes to the start of verse 1. Known slips of the source are mended. A verse
// that is empty, or that still holds anything of the apparatus (see
// apparatusIn), is reported in `problems`.
ParsedBook parseBook(std::string_view utf8);

// What a verse (UTF-8) still holds of the source's apparatus, described in a
// few words, or "" when it holds none: block markers ("\fn", "*added") and
// markup characters, cross-references ("Isaías 7:14"), digits, the sigla of
// manuscripts and editions ("RP, TR, NA e SBL"), and a footnote's own words
// ("Lit.", an alternative rendering "Ou: perfeito" inside a sentence).
std::string apparatusIn(std::string_view verse);

// The text shown for a verse the translators leave untranslated.
const std::string& untranslatedVerseNote();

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
