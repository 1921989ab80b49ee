/*
 * Builds the status-line text: fixed captions for search and map windows, and for a chapter window
 * the book with either the commentary label or its chapter out of the total.
 */
#include "shell/StatusLine.h"

#include "core/Cp1252.h"
#include "scripture/Scripture.h"

namespace shell {

std::string statusLine(std::optional<WindowKind> kind, std::string_view book,
                       std::string_view chapter, int entryCount) {
    if (!kind) return {};
    switch (*kind) {
    case WindowKind::Search: return "Pesquisa";
    case WindowKind::Map: return "Mapas";
    case WindowKind::Chapter: break;
    }
    const auto n = scripture::chapterNumber(chapter);
    if (!n || book.empty()) return {};
    std::string line(book);
    if (*n == 0) return line + " - " + cp1252::fromUtf8("Comentários");
    // Entry 0 is counted in entryCount, so 51 entries give "de 50".
    line += " - " + cp1252::fromUtf8("Capítulo: ") + std::to_string(*n) + " de " +
            std::to_string(entryCount - 1);
    return line;
}

}  // namespace shell
