#pragma once
// Windows-1252 bytes of the data files <-> the QString of the widgets. Every
// Windows-1252 character is one UTF-16 unit, so positions carry over.

#include <QString>
#include <string>
#include <string_view>

#include "core/Cp1252.h"

inline QString fromCp1252(std::string_view bytes) {
    QString s(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = s.data();
    for (unsigned char b : bytes) *out++ = QChar(cp1252::toUnicode(b));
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
