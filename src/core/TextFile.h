#pragma once
// Small files of the program are read whole and closed at once.

#include <optional>
#include <string>

namespace textfile {

// The file's bytes, or nothing when it cannot be opened or read; *error then
// holds the system's description of the failure.
std::optional<std::string> readAll(const std::string& path, std::string* error = nullptr);

}  // namespace textfile
