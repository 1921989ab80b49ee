#pragma once
// Bible references in our own prose (dictionary entries, introductions, the
// weights-and-measures page), found and checked against the built text.
//
// Forms: an abbreviation or a book's name, a space and "C", "C.V", "C.V-W",
// "C.V–C2.V2", "C.V,W", "C–C2", then more of the same book after "; "
// ("Gn 12.1; 15.6"). In books of one chapter a lone number is a verse
// ("Jd 14"). Inside a book's own introduction a bare "(C.V)" and the
// outline's "Capítulo N:" / "Capítulos N–M:" count as references to it.

#include <string>
#include <string_view>
#include <vector>

#include "BibleText.h"

namespace contentcheck {

struct Reference {
    std::string text;  // as written, UTF-8
    int book = -1;     // catalogue order
    int chapter = 0, verse = 0;          // verse 0: the whole chapter
    int lastChapter = 0, lastVerse = 0;  // end of a range; same as the start otherwise
};

// The references in a UTF-8 text. `ownBook` (catalogue order, or -1) is the
// book whose introduction the text is.
std::vector<Reference> findReferences(std::string_view utf8, int ownBook = -1);

// Whether the chapters and verses a reference names all exist.
bool exists(const Reference& r, const BibleText& bible);

// A reference as "Gn 1.2", "Gn 1.2-4", "Gn 1.2–2.1" or "Sl 119".
std::string describe(const Reference& r);

// The references of a text that name a chapter or verse the Bible lacks,
// each described as above; empty when all exist.
std::vector<std::string> missingReferences(std::string_view utf8, const BibleText& bible, int ownBook = -1);

// The abbreviation used in references for each book, in catalogue order.
const std::vector<std::string>& abbreviations();

}  // namespace contentcheck
