#pragma once
// The program's files are single-byte text in the Windows-1252 code page.
// These helpers move between that code page, Unicode code points and UTF-8.

#include <string>
#include <string_view>

namespace cp1252 {

// Unicode code point of a Windows-1252 byte. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same value, as Windows does, so every byte survives a round trip.
char16_t toUnicode(unsigned char byte);

// The byte for a code point, or -1 when the code page has none.
int fromUnicode(char32_t codePoint);

// True for the 251 bytes that Windows-1252 defines.
bool isDefined(unsigned char byte);

std::string toUtf8(std::string_view bytes);
// The same, added to the end of `out`.
void appendUtf8(std::string& out, std::string_view bytes);

// Converts UTF-8 to Windows-1252. A character the code page lacks, or a
// malformed sequence, becomes '?' and clears *ok.
std::string fromUtf8(std::string_view utf8, bool* ok = nullptr);

}  // namespace cp1252
