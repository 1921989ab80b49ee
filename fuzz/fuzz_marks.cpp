// cMar.ini: any content is read without losing a line, and what is written
// back reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "marks/Marks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const marks::MarkFile read = marks::parseMarkFile(bytes);
    const std::string written = marks::formatMarkFile(read.entries);
    const marks::MarkFile again = marks::parseMarkFile(written);
    if (again.entries != read.entries || again.flag) __builtin_trap();
    // Written as the program writes it, it is understood unless an entry
    // itself holds what the program never puts in one.
    if (marks::formatMarkFile(again.entries) != written) __builtin_trap();
    return 0;
}
