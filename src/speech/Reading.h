#pragma once
// What is spoken when a chapter or a verse is read aloud, and how the speech
// timer notices the end of a reading. Plain text in, plain text out: the
// window and the engine are someone else's business.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace speech {

// The book name as it is spoken: "III " becomes "Terceiro ", then "II "
// "Segundo ", then "I " "Primeiro ", over the whole name and matching case.
// The order matters: "III João" must not become "IIPrimeiro João".
std::u16string spokenBookName(std::u16string_view book);

// The texts handed to the engine, one by one, to read the chapter `text`
// shown for `book` and the chapter label `chapter` ("0" is the
// introduction). A numbered chapter is announced first, and its text loses
// every occurrence of the book name (case as given) and every digit, each
// turned into one space; the introduction is read as shown.
std::vector<std::u16string> chapterReading(std::u16string_view text, std::u16string_view book,
                                           std::u16string_view chapter);

// The texts handed to the engine to read the verse line `pointedLine` (the
// line under the pointer, starting with the LF of the line break before
// it). The verse number is the line up to its first space; the verse text
// is the line from its fourth character on, at most 200 characters.
std::vector<std::u16string> verseReading(std::u16string_view pointedLine, std::u16string_view book,
                                         std::u16string_view chapter);

// The verse lines shorter than this are not offered for reading.
inline constexpr int kShortestVerseLine = 30;

// One tick of the speech timer: the reading has ended when the engine's
// status is one below the status read right after the reading was queued.
inline bool readingEnded(int16_t status, int16_t statusMark) {
    return int(status) == int(statusMark) - 1;
}

}  // namespace speech
