#pragma once
// The scan of the scripture for a search text, book by book, and the
// reference lines ("Res: 1 - Gênesis  1:1 ") that head each verse found.
// Texts are Windows-1252; positions are byte positions.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace search {

// Upper case in Windows-1252, accented letters included (ç -> Ç, ã -> Ã).
unsigned char upper(unsigned char c);
std::string upperCased(std::string_view text);

// The 25 letters A..Z without W: every other character is a word boundary.
bool isWordLetter(unsigned char upperCaseChar);

// Books searched for the testament boxes: indexes into the 66 books
// (0 "Gênesis" .. 38 "Malaquias", 39 "Mateus" .. 65 "Apocalipse"); nothing
// when neither box is ticked.
std::optional<std::pair<int, int>> bookRange(bool oldTestament, bool newTestament);

// From the key of chapter 1 of the book up to just before "#>" and the
// book's name; nothing when either marker is missing.
std::optional<std::pair<size_t, size_t>> bookSpan(std::string_view scripture, std::string_view book);

struct Options {
    bool matchCase = false;
    bool wholeWords = true;
};

struct Result {
    int number = 0;
    std::string book;     // as read from the chapter's key
    std::string chapter;  // digits as they stand in the key
    std::string verse;    // one to three digits
    std::string text;     // the verse, without the spaces around it
};

// "Res: " number " - " book "  " chapter ":" verse " "
std::string resultLink(const Result& r);

// What the scan asks its caller before each step.
enum class Control { Go, Stop, Cancel };

struct Listener {
    virtual ~Listener() = default;
    // Asked before every step: go on, stop (keep and finish) or cancel.
    virtual Control check(int resultCount) = 0;
    // A verse to list.
    virtual void listed(const Result& result) = 0;
    // After every accepted hit: the moment to serve the user.
    virtual void turn() = 0;
};

// The scripture as the search reads it: the text, and where each of the 66
// books lies in it, found in one pass over the text when the corpus is made.
class Corpus {
public:
    explicit Corpus(std::string_view scripture = {});
    std::string_view text() const { return text_; }
    // Where book i of the 66 lies; nothing when its markers are missing.
    const std::optional<std::pair<size_t, size_t>>& span(int book) const;

private:
    std::string_view text_;
    std::vector<std::optional<std::pair<size_t, size_t>>> spans_;
};

// One search run over a range of books. The corpus must outlive it.
class Run {
public:
    Run(const Corpus& corpus, std::string searchText, Options options);

    // Scans the books of the range in order. Returns how the run ended.
    Control scan(int firstBook, int lastBook, Listener& listener);
    // Scans one book's text (what bookSpan gives). Returns Go when the book
    // is done, Stop or Cancel when the listener asked for it.
    Control scanBook(std::string_view bookText, Listener& listener);

    int resultCount() const { return resultCount_; }
    const std::string& searchText() const { return text_; }

private:
    // The first place at or after `from` where the text reads as the needle.
    size_t find(const unsigned char* text, size_t n, size_t from) const;
    bool readsAsNeedle(const unsigned char* at) const;

    const Corpus& corpus_;
    std::string text_;
    std::string needle_;  // upper-cased unless the case counts
    Options options_;
    // How each byte of the text reads for the needle (upper-cased or as it
    // is), and how far the scan may move on past it (Horspool).
    std::array<unsigned char, 256> fold_;
    std::array<size_t, 256> shift_;
    // The needle's first and last bytes, and the other byte that reads as
    // each (the same byte when there is none).
    unsigned char first_ = 0, otherFirst_ = 0, last_ = 0, otherLast_ = 0;
    int resultCount_ = 0;
    std::string lastVerseText_;
};

// ---- reading a line of the results back

// Whether the pointer is over a reference line: `line` is the whole line
// under it, `tail` the text from the last space before it to the line's end.
bool isLink(std::u16string_view line, std::u16string_view tail);

struct Link {
    std::u16string book;
    std::optional<int> chapter;
};
// The book and the chapter a reference line names.
Link decodeLink(std::u16string_view line);

}  // namespace search
