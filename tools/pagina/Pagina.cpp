/*
 * Ships a UTF-8 page or style sheet as Windows-1252 with CR LF line ends. shipPage demands one
 * <meta charset="utf-8">, in any letter case, and no other "charset=", swaps it for the
 * Windows-1252 declaration and passes the page, like shipStyleSheet passes a style sheet, through
 * shipText for the conversion.
 */
#include "Pagina.h"

#include "core/Cp1252.h"

namespace pagegen {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// The text in Windows-1252, every line ending in CR LF.
bool shipText(std::string_view utf8, std::string* out, std::string* error) {
    bool ok = true;
    const std::string bytes = cp1252::fromUtf8(utf8, &ok);
    if (!ok) {
        *error = "a character that Windows-1252 lacks";
        return false;
    }
    out->clear();
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Every CR is dropped and every LF gets one before it, so a lone CR disappears; non-empty
        // text without a final newline gets a CR LF.
        if (bytes[i] == '\r') continue;  // CR LF or LF alike become CR LF
        if (bytes[i] == '\n') *out += '\r';
        *out += bytes[i];
    }
    if (!out->empty() && out->back() != '\n') *out += "\r\n";
    return true;
}

}  // namespace

bool shipPage(std::string_view utf8, std::string* out, std::string* error) {
    static const std::string declared = "<meta charset=\"utf-8\">";
    const std::string folded = lower(utf8);
    const size_t at = folded.find(declared);
    // The third test finds any second "charset=", the one inside the declaration counting as the
    // first.
    if (at == std::string::npos || folded.find(declared, at + 1) != std::string::npos ||
        folded.find("charset=", folded.find("charset=") + 1) != std::string::npos) {
        *error = "the page needs exactly one <meta charset=\"utf-8\"> and no other charset";
        return false;
    }
    // Folding changes only ASCII letters and keeps the length, so offsets found in folded hold in
    // utf8.
    std::string page(utf8.substr(0, at));
    page += "<meta charset=\"windows-1252\">";
    page += utf8.substr(at + declared.size());
    return shipText(page, out, error);
}

bool shipStyleSheet(std::string_view utf8, std::string* out, std::string* error) {
    // The search ignores case and looks anywhere in the sheet.
    if (lower(utf8).find("@charset") != std::string::npos) {
        *error = "a style sheet takes the encoding of its page and needs no @charset";
        return false;
    }
    return shipText(utf8, out, error);
}

}  // namespace pagegen
