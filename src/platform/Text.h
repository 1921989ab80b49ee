#pragma once
// Windows-1252 bytes of the data files <-> the QString of the widgets. Every
// Windows-1252 character is one UTF-16 unit, so positions carry over.

#include <QString>
#include <string>
#include <string_view>

#include "core/Cp1252.h"

// Adds the bytes to the end of `out`. Only 0x80..0x9F differ from Latin-1.
inline void appendCp1252(QString& out, std::string_view bytes) {
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(bytes.size()));
    QChar* p = out.data() + start;
    for (unsigned char b : bytes) *p++ = QChar(b >= 0x80 && b < 0xA0 ? cp1252::toUnicode(b) : char16_t(b));
}

inline QString fromCp1252(std::string_view bytes) {
    QString s;
    appendCp1252(s, bytes);
    return s;
}

inline std::string toCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        int b = cp1252::fromUnicode(c.unicode());
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

// The UTF-16 units of a QString, for the toolkit-free text routines.
inline std::u16string_view u16(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
}
