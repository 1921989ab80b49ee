// The search scan over any book text, and the reading of a reference line
// back. Byte 0: the options; byte 1: the search text's length; then the
// search text and the book's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "search/SearchEngine.h"

namespace {

struct Quiet : search::Listener {
    int count = 0;
    search::Control check(int) override { return count > 2000 ? search::Control::Stop : search::Control::Go; }
    void listed(const search::Result& r) override {
        // A listed verse is longer than 10 characters and its number has 1 to 3 digits.
        if (r.text.size() <= 10 || r.verse.empty() || r.verse.size() > 3) __builtin_trap();
        ++count;
    }
    void turn() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    search::Options options;
    options.matchCase = data[0] & 1;
    options.wholeWords = data[0] & 2;
    const size_t n = std::min<size_t>(data[1] % 24, size - 2);
    const std::string needle(reinterpret_cast<const char*>(data) + 2, n);
    const std::string book(reinterpret_cast<const char*>(data) + 2 + n, size - 2 - n);
    const search::Corpus corpus(book);
    search::Run run(corpus, needle, options);
    Quiet q;
    run.scanBook(book, q);
    run.scan(0, 65, q);

    // The same bytes as a line of the results view.
    std::u16string line;
    for (size_t i = 0; i < size; ++i) line += char16_t(data[i]);
    const auto half = line.substr(line.size() / 2);
    search::isLink(line, half);
    search::decodeLink(line);
    return 0;
}
