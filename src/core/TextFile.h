#pragma once
// Small files of the program are read whole and closed at once.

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

}  // namespace textfile
