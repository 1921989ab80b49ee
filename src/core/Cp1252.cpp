/*
 * Converts between Windows-1252 bytes and UTF-8 by way of Unicode code points, using one constant
 * table for the bytes 0x80..0x9F. toUnicode and fromUnicode map a single character each way, and
 * fromUnicode finds table values by linear search. appendUtf8 encodes each byte's code point as
 * one to three UTF-8 bytes. fromUtf8 decodes and checks each sequence and maps it back, writing
 * '?' where either step fails.
 */
#include "core/Cp1252.h"

namespace cp1252 {
namespace {

// 0x80..0x9F; the remaining bytes equal their Latin-1 code points.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

int fromUnicode(char32_t cp) {
    // Code points in 0x80..0x9F fall through to the table search, so U+0081 finds the entry the
    // header gives for byte 0x81 and returns 0x81, which keeps the round trip whole.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

bool isDefined(unsigned char byte) {
    return !(byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D);
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    appendUtf8(out, bytes);
    return out;
}

void appendUtf8(std::string& out, std::string_view bytes) {
    // Room for the longest case (three bytes each), then trimmed.
    const size_t start = out.size();
    // Every table value is below 0x10000, so no byte needs more than three UTF-8 bytes and this
    // size is never overrun.
    out.resize(start + 3 * bytes.size());
    char* p = out.data() + start;
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            *p++ = static_cast<char>(b);
            continue;
        }
        const char16_t cp = toUnicode(b);
        // The two-byte form covers code points below 0x800: byte 0xE9 gives 0xC0|(0xE9>>6) = 0xC3,
        // then 0x80|(0xE9&0x3F) = 0xA9.
        if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
        } else {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    // This cuts off the room that was reserved but not used.
    out.resize(static_cast<size_t>(p - out.data()));
}

std::string fromUtf8(std::string_view in, bool* ok) {
    std::string out;
    out.reserve(in.size());
    bool good = true;
    size_t i = 0;
    while (i < in.size()) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        char32_t cp = 0;
        size_t len = 0;
        // A stray continuation byte (10xxxxxx) or a lead byte of 0xF8..0xFF leaves len at 0, which
        // marks the sequence invalid.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        // A sequence cut short by the end of the input is invalid.
        bool valid = len > 0 && i + len <= in.size();
        for (size_t k = 1; valid && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the shortest form of a code point is UTF-8: an overlong form
        // (C1 82 for "B"), a surrogate or a value past U+10FFFF is malformed.
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) valid = false;
        if (!valid) {
            out += '?';
            good = false;
            // Only the bad lead byte is skipped, so the next byte may start a sequence of its own:
            // C3 41 gives "?A".
            ++i;
            continue;
        }
        int b = fromUnicode(cp);
        // A well-formed code point the code page lacks uses up its whole sequence for a single
        // '?'.
        if (b < 0) { out += '?'; good = false; }
        else out += static_cast<char>(b);
        i += len;
    }
    if (ok) *ok = good;
    return out;
}

}  // namespace cp1252
