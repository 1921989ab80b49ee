// Windows-1252 and UTF-8: every byte string survives the round trip, and
// any UTF-8 (or not) converts without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool ok = true;
    const std::string back = cp1252::fromUtf8(cp1252::toUtf8(bytes), &ok);
    if (!ok || back != bytes) __builtin_trap();
    // The same bytes read as UTF-8.
    bool ok2 = true;
    const std::string narrow = cp1252::fromUtf8(bytes, &ok2);
    if (ok2 && cp1252::toUtf8(narrow) != bytes) __builtin_trap();
    return 0;
}
