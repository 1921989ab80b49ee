#pragma once
// Reading UTF-8 one code point at a time, for texts that may be malformed.

#include <string>
#include <string_view>

namespace utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at `at`, advancing `at` past it. A malformed or overlong
// sequence, an encoded surrogate or a value past U+10FFFF gives U+FFFD and
// advances by one byte, so the reading always moves on.
char32_t next(std::string_view text, size_t& at);

void append(std::string& out, char32_t cp);

}  // namespace utf8
