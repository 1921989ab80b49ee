#pragma once
// Tests write their texts in UTF-8; the program's data is Windows-1252.

#include <QByteArray>
#include <QString>
#include <string>

#include "core/Cp1252.h"

inline std::string w(const char* utf8) { return cp1252::fromUtf8(utf8); }
inline QString u(const std::string& bytes) { return QString::fromStdString(cp1252::toUtf8(bytes)); }
