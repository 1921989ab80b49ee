#pragma once
// The fixed table of the books of the Bible. Names are Windows-1252 text and
// match the chapter keys of biblia.Txt character for character.

#include <string>
#include <string_view>
#include <vector>

namespace scripture {

struct Book {
    std::string name;  // Windows-1252
    int chapters;      // 0 for the separator row
};

// The 67 rows of the book list: 39 books, the separator, 27 books.
const std::vector<Book>& bookCatalogue();

// The 66 books in canonical order, without the separator (used by the search).
const std::vector<Book>& books();

// Forty-three hyphens between the testaments; not a book.
const std::string& separatorRow();

// Chapters of the named book (exact, case-sensitive), or -1 when the text is
// not a book name (the separator, an empty selection, anything else).
int chapterCount(std::string_view name);

// The chapter list's entries for a book: "0" (the introduction page) to "N";
// empty for the separator or an unknown name.
std::vector<std::string> chapterEntries(std::string_view name);

// "Comentários" for chapter "0", the chapter text itself otherwise.
std::string chapterLabel(std::string_view chapter);

// Book name, two spaces and the chapter label.
std::string chapterCaption(std::string_view book, std::string_view chapter);

}  // namespace scripture
