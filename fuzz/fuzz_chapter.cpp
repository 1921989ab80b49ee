// The chapter cut and the start-up check over any biblia.Txt: the first two
// bytes choose a book and a page, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const auto& books = scripture::books();
    const scripture::Book& book = books[data[0] % books.size()];
    const int page = data[1] % (book.chapters + 3) - 1;  // -1 .. N + 1
    const scripture::Scripture s(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    if (auto text = s.chapterText(book.name, page)) {
        // A page never shows a "#", and starts with its heading.
        if (text->find('#', 4 + book.name.size()) != std::string::npos) __builtin_trap();
        if (text->compare(0, 4, "  \r\n") != 0) __builtin_trap();
    }
    s.firstMissingPart();
    scripture::chapterNumber(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    return 0;
}
