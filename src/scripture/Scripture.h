#pragma once
// The whole of biblia.Txt held in memory, and the cutting of one page out of
// it. Every book B with N chapters has pages 0 (its introduction) to N, each
// opened by the key ">B [n]"; a page runs up to the key of the next page, so
// each book also carries the key of a chapter N + 1 that has no page.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace scripture {

// ">" + book + " [" + n + "]"
std::string chapterKey(std::string_view book, int n);

// The whole part of a chapter-list text read as a number ("12" -> 12); leading
// spaces are skipped. Nothing when the text does not start with a digit.
std::optional<int> chapterNumber(std::string_view text);

// A part of the file that a book of the catalogue needs and that is not there.
struct MissingPart {
    enum Kind {
        Page,     // the key of page `chapter` (0: the introduction)
        End,      // the key after the last chapter, where that chapter ends
        BookEnd,  // "#>" and the book's name, where the search stops
    } kind = Page;
    std::string book;  // Windows-1252
    int chapter = 0;
};

class Scripture {
public:
    Scripture() = default;
    explicit Scripture(std::string text);

    // Reads the file whole. Nothing when it is missing, unreadable or empty;
    // *error then says why.
    static std::optional<Scripture> load(const std::string& path, std::string* error = nullptr);

    const std::string& text() const { return text_; }

    // The text a chapter view shows for page n of a book: a line of two
    // spaces, the heading (book, two spaces, chapter label, two spaces), then
    // the page exactly as stored, without its key and without any "#".
    // Nothing when the page's key or the next page's key is not in the text.
    std::optional<std::string> chapterText(std::string_view book, int n) const;

    // Checks the text against the book catalogue in one pass: every page
    // key of every book, the key after each book's last chapter and each
    // book's end marker. The first part missing, in the catalogue's order;
    // nothing when the file is whole.
    std::optional<MissingPart> firstMissingPart() const;

    // What a chapter view shows for a page the file lacks: the same two
    // heading lines, then a line that says the page is missing.
    static std::string missingPageText(std::string_view book, int n);

private:
    // Where a key first stands in the text, as text_.find(key) finds it.
    size_t findKey(const std::string& key) const;

    std::string text_;
    // The first place of every key in the text (">" up to the first "]"
    // after it), found in one pass when the text is read.
    std::unordered_map<std::string, size_t> keys_;
};

}  // namespace scripture
