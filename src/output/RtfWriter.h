#pragma once
// Formatted text as an RTF file that word processors open with the look it
// has on screen.
//
// The file is plain 7-bit ASCII. Every character of the text is written as
// itself only when it is printable ASCII other than \ { }; those three are
// escaped, every other character becomes \'hh (Windows-1252 under
// \ansicpg1252) or \uN? (past that code page), so no text can start a
// control word or a group. Control characters other than tab are dropped;
// CR, LF and CR LF end a paragraph, U+2028 breaks a line.

#include <string>
#include <string_view>

#include "core/FormattedText.h"

namespace rtf {

std::string write(const formatted::Document& doc);

// The text as it stands in an RTF body, escaped as above; line breaks
// become \par and \line, tabs \tab. Public for the tests.
std::string escape(std::string_view utf8);

}  // namespace rtf
