/*
 * Tells a window's kind from its whole trimmed caption or from the trimmed part before its first
 * colon.
 */
#include "shell/WindowKind.h"

namespace shell {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

WindowKind windowKind(std::string_view caption) {
    // Without a colon, find gives npos and the whole caption is compared, so " Pesq " alone is a
    // search.
    const std::string_view beforeColon = caption.substr(0, caption.find(':'));
    const std::string_view whole = trimmed(caption);
    if (trimmed(beforeColon) == "Pesq" || whole == "Pesquisar") return WindowKind::Search;
    if (whole == "Mapas") return WindowKind::Map;
    return WindowKind::Chapter;
}

}  // namespace shell
