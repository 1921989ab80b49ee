#pragma once
// The built biblia.Txt read back for the content checks: every verse of
// every book, and the helpers the checks share for Windows-1252 words.

#include <string>
#include <string_view>
#include <vector>

namespace contentcheck {

class BibleText {
public:
    // Reads the file's bytes (Windows-1252, the program's layout). Books
    // follow the catalogue's order; a book missing from the text stays empty.
    explicit BibleText(std::string_view biblia);

    // Index of a book in the catalogue's order, by its UTF-8 name; -1 if none.
    static int bookIndex(std::string_view utf8Name);

    int chapters(int book) const;
    // Verses of a chapter; 0 when the chapter does not exist.
    int verses(int book, int chapter) const;
    // Verse text, Windows-1252.
    const std::string& verse(int book, int chapter, int verse) const;

    // Every verse, for whole-text scans.
    template <typename F>
    void forEachVerse(F f) const {
        for (size_t b = 0; b < books_.size(); ++b)
            for (size_t c = 0; c < books_[b].size(); ++c)
                for (size_t v = 0; v < books_[b][c].size(); ++v) f(int(b), int(c) + 1, int(v) + 1, books_[b][c][v]);
    }

    // True when the text uses the word or phrase (Windows-1252), case and
    // surrounding punctuation not counting; the plural of its last word
    // counts too ("serafim": "serafins").
    bool uses(std::string_view phrase) const;

private:
    std::vector<std::vector<std::vector<std::string>>> books_;  // book -> chapter -> verse
    std::string folded_;                                       // all verses, small letters, one a line
};

// Windows-1252 letters, including the accented ones.
bool isLetter(unsigned char c);
bool isUpper(unsigned char c);
// Small letter of a Windows-1252 letter ("É" -> "é"); other bytes as they are.
char lower(unsigned char c);
std::string lower(std::string_view cp1252);

}  // namespace contentcheck
