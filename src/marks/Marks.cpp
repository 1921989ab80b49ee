#include "marks/Marks.h"

#include <algorithm>

#include "core/TextFile.h"

namespace marks {

bool MarkList::isMarked(std::string_view line) const {
    return std::find(entries_.begin(), entries_.end(), line) != entries_.end();
}

bool MarkList::add(std::string line) {
    if (entries_.size() >= kMaxMarks) return false;
    entries_.push_back(std::move(line));
    return true;
}

bool MarkList::remove(std::string_view line) {
    const auto it = std::find(entries_.begin(), entries_.end(), line);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

std::vector<std::string> splitMarkLines(std::string_view bytes) { return textfile::splitLines(bytes); }

MarkFile parseMarkFile(std::string_view bytes) {
    MarkFile file;
    if (bytes.empty()) return file;
    const std::vector<std::string> lines = splitMarkLines(bytes);
    if (lines.empty()) return file;
    file.flag = textfile::readBoolean(lines[0]).value_or(false);
    for (size_t i = 1; i < lines.size(); ++i) {
        file.entries.push_back(lines[i]);
        if (file.flag) ++i;  // the number line after each entry
    }
    return file;
}

std::string formatMarkFile(const std::vector<std::string>& entries) {
    std::string out = "False\r\n";
    for (const std::string& e : entries) out += e + "\r\n";
    return out;
}

}  // namespace marks
