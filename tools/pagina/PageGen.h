#pragma once
// The program's own web pages (pm.htm and the others beside it) are kept in
// UTF-8 in data/ and ship in Windows-1252 with CR LF line ends, declaring
// that code page in their head, as the program's other files.

#include <optional>
#include <string>
#include <string_view>

namespace pagegen {

// The page in Windows-1252, or nothing with *error set (in Portuguese).
//
// The source is UTF-8 (a leading byte-order mark is dropped), or already
// Windows-1252 when it declares that code page or ISO-8859-1. A character
// Windows-1252 lacks becomes a numeric character reference. Every charset
// declaration of the source is taken out and one `<meta charset="windows-1252">`
// goes right after the opening of <head> (or of <html>, or at the start),
// where browsers look for it; an XML prolog's encoding says the same. Lines
// end in CR LF.
std::optional<std::string> toWindows1252Page(std::string_view source, std::string* error);

// The code page a page declares (lower case, as written), or empty.
std::string declaredCharset(std::string_view page);

}  // namespace pagegen
