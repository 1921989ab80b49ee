#pragma once
// Ships one of our HTML pages: kept in UTF-8 in the sources, placed next to
// the executable in Windows-1252 with CR LF, like every data file.

#include <string>
#include <string_view>

namespace pagegen {

// The page in Windows-1252 with CR LF line ends, its one charset declaration
// (<meta charset="utf-8">, any case) made to say windows-1252. Fails, with
// *error, when the page has no such declaration or more than one, or holds a
// character that Windows-1252 lacks.
bool shipPage(std::string_view utf8, std::string* out, std::string* error);

// A style sheet of the pages, in Windows-1252 with CR LF (a style sheet
// without a charset rule is read in the encoding of the page that links it).
// Fails, with *error, on a character that Windows-1252 lacks or a charset rule.
bool shipStyleSheet(std::string_view utf8, std::string* out, std::string* error);

}  // namespace pagegen
