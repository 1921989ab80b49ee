// The dictionary lookup over any dic.dat and word list: byte 0 chooses the
// word; the rest up to the first NUL is the word list, after it dic.dat.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dictionary/Dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t nul = all.find('\0');
    const std::string_view list = all.substr(0, nul);
    const std::string_view dic = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);
    const std::vector<std::string> words = dictionary::splitLines(list);
    if (words.empty()) return 0;
    const size_t index = data[0] % words.size();
    const std::string shown = dictionary::lookup(dic, words, index);
    // The view always starts with its header.
    if (shown.compare(0, 10, "Palavra: \"") != 0) __builtin_trap();
    return 0;
}
