#pragma once
// Small files of the program are read whole and closed at once, and
// written so that they are never left half-written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textfile {

// The file's bytes, or nothing when it cannot be opened or read; *error then
// says why, in Portuguese (see errorText).
std::optional<std::string> readAll(const std::string& path, std::string* error = nullptr);

// Why a file could not be read or written, in Portuguese, from the
// system's error number (errno), in words the reader understands.
std::string errorText(int err);

// The lines of a text read as the program's small files are read: a line
// ends at a CR, and one LF right after the CR goes with it; an LF anywhere
// else belongs to the line. A last line without a CR counts too.
std::vector<std::string> splitLines(std::string_view text);

// Boolean text as the program's files hold it: "True" and "False" in any
// case, or a decimal number (non-zero is true); spaces around are ignored.
// Nothing for any other text.
std::optional<bool> readBoolean(std::string_view text);

}  // namespace textfile
