#include "output/ExportName.h"

#include <array>
#include <cctype>

#include "output/Utf8.h"

namespace output {
namespace {

// Characters that must not stand in a name: separators, controls, and the
// marks that reverse or isolate text, which could make a name read as
// something it is not.
bool isRefused(char32_t cp) {
    return cp == '/' || cp == '\\' || cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x200E ||
           cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

bool isSpace(char32_t cp) {
    return cp == ' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B);
}

// CON, PRN, AUX, NUL, COM1..9 and LPT1..9 name devices on other systems,
// even with an extension, and a file of that name cannot be moved there.
bool isReservedDevice(std::string_view name) {
    const auto dot = name.find('.');
    std::string stem(name.substr(0, dot));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
    for (auto r : kPlain)
        if (stem == r) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
           stem[3] <= '9';
}

}  // namespace

std::string exportFileName(std::string_view caption) {
    std::string name;
    bool leading = true;
    bool onlySpaces = true;
    for (size_t at = 0; at < caption.size();) {
        char32_t cp = utf8::next(caption, at);
        if (leading && cp == '.') continue;
        leading = false;
        if (isRefused(cp)) cp = '_';
        std::string piece;
        utf8::append(piece, cp);
        if (name.size() + piece.size() > kMaxNameBytes) break;
        if (!isSpace(cp)) onlySpaces = false;
        name += piece;
    }
    if (onlySpaces) name = "Texto";
    if (isReservedDevice(name)) name.insert(0, "_");
    return name + ".rtf";
}

}  // namespace output
