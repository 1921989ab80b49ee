#pragma once
// Verse marks: the lines the reader highlighted, kept by their text (a
// line of a chapter view, with the LF that leads every line but the first),
// and their file cMar.ini. Texts are Windows-1252.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marks {

// The list holds at most this many entries.
constexpr size_t kMaxMarks = 32767;

// Lines shorter than this are kept but never painted.
constexpr size_t kShortestPainted = 10;

class MarkList {
public:
    const std::vector<std::string>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    bool isMarked(std::string_view line) const;
    // False when the list is full.
    bool add(std::string line);
    // Removes the first entry equal to the line; false when there is none.
    bool remove(std::string_view line);
    void clear() {
        entries_.clear();
        ++revision_;
    }
    void assign(std::vector<std::string> entries) {
        entries_ = std::move(entries);
        ++revision_;
    }
    // Changes whenever the list may have changed, so that what was painted
    // from it can tell whether it is still up to date.
    uint64_t revision() const { return revision_; }

private:
    std::vector<std::string> entries_;
    uint64_t revision_ = 0;
};

// The file's lines: each ends at a CR, and one LF right after the CR goes
// with it; an LF anywhere else belongs to the line. A file with no CR at all
// has LF line ends: there an LF ends a line, and one right after a line end
// leads the next line, as CR LF LF stood in the original.
std::vector<std::string> splitMarkLines(std::string_view bytes);

struct MarkFile {
    std::vector<std::string> entries;
    bool flag = false;  // line 1; when true every entry line is followed by a number line
    // False when the file held something the program did not understand
    // and would not write back as it was: no flag line ("True" or "False",
    // in any case), a number line that is not a number, control characters.
    // Nothing of it is dropped (such lines are kept as marks), but the file
    // is worth a copy before it is written over.
    bool understood = true;
};
// Reads the file's content; an empty content gives no entries.
MarkFile parseMarkFile(std::string_view bytes);
// "False", then one line per entry.
std::string formatMarkFile(const std::vector<std::string>& entries);

}  // namespace marks
