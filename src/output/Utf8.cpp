/*
 * Decodes UTF-8 leniently and encodes code points back to it. next turns any malformed input into
 * U+FFFD and moves one byte, so loops over text always end. append writes one to four bytes and
 * replaces values that UTF-8 cannot hold.
 */
#include "output/Utf8.h"

namespace utf8 {

char32_t next(std::string_view text, size_t& at) {
    // Reads text[at] unchecked: callers must keep at below text.size().
    const auto c = static_cast<unsigned char>(text[at]);
    size_t len = 0;
    char32_t cp = 0, least = 0;
    if (c < 0x80) {
        ++at;
        return c;
    }
    // A continuation byte, or a lead byte of 0xF8 or above, leaves len at 0 and is rejected below.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; least = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; least = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; least = 0x10000; }
    // A sequence cut off by the end of the text gives U+FFFD.
    if (len == 0 || at + len > text.size()) {
        ++at;
        return kReplacement;
    }
    for (size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(text[at + k]);
        if ((cc & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms, code points past U+10FFFF and surrogates. Example: C0 80 decodes to
    // 0, which is below 0x80, so it gives U+FFFD.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += len;
    return cp;
}

void append(std::string& out, char32_t cp) {
    // Example: é (U+00E9) becomes 0xC3 0xA9.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace utf8
