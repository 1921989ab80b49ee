#pragma once
// The name of an exported file, made from a window's caption.
//
// A caption can hold text the user typed (a search window's), so it is
// made safe before it names a file in the documents folder: no path
// separators or control characters, no leading dot (so no hidden file and
// no "." or ".."), no device name that other systems reserve, and a length
// every file system takes. Everything else, the colon of "Pesq: "
// included, stays as it reads.

#include <string>
#include <string_view>

namespace output {

// The longest caption part of a name, in UTF-8 bytes. File systems take
// 255 bytes or fewer (143 under eCryptfs), and the temporary file written
// first adds a few more to the name.
constexpr size_t kMaxNameBytes = 120;

// The file name for a caption in UTF-8, ".rtf" added. A caption left empty
// by all this gives "Texto.rtf".
std::string exportFileName(std::string_view caption);

}  // namespace output
