#pragma once
// What kind of document window a caption names.

#include <string_view>

namespace shell {

enum class WindowKind { Chapter, Search, Map };

// A search window's caption is "Pesquisar" or starts with "Pesq" before a
// colon; a map window's is "Mapas"; spaces around either do not count. Any
// other caption is a chapter window's.
WindowKind windowKind(std::string_view caption);

}  // namespace shell
