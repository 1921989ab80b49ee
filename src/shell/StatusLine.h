#pragma once
// The text of the status line for the active document window.

#include <optional>
#include <string>
#include <string_view>

#include "shell/WindowKind.h"

namespace shell {

// kind: the active window's kind, or nothing when no window is active.
// For a chapter window, book is the current book and chapter the selected
// chapter-list entry, with entryCount entries in the list ("0" to N).
// Texts are Windows-1252. An unreadable chapter gives the empty line.
std::string statusLine(std::optional<WindowKind> kind, std::string_view book,
                       std::string_view chapter, int entryCount);

}  // namespace shell
