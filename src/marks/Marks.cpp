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
    ++revision_;
    return true;
}

bool MarkList::remove(std::string_view line) {
    const auto it = std::find(entries_.begin(), entries_.end(), line);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    ++revision_;
    return true;
}

std::vector<std::string> splitMarkLines(std::string_view bytes) {
    if (bytes.find('\r') != std::string_view::npos) return textfile::splitLines(bytes);
    // LF line ends only (a file copied or edited on another system): each LF
    // ends a line, except one that comes right after a line end, which is
    // the LF that leads the next entry, as CR LF LF stood in the original.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' || i == start) continue;
        lines.emplace_back(bytes.substr(start, i - start));
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Only "True" and "False", in any case, are the flag.
std::optional<bool> readFlag(std::string_view text) {
    text = trimmed(text);
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// The number line that follows each entry in a "True" file: a whole number.
bool isNumberLine(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// An entry as the program makes it: the text of one line of a view, with
// the LF of the line break before it, and no other control character.
bool looksLikeEntry(std::string_view entry) {
    for (size_t i = 0; i < entry.size(); ++i) {
        const auto c = static_cast<unsigned char>(entry[i]);
        if (c == '\n' && i == 0) continue;
        if (c < 0x20 && c != '\t') return false;
    }
    return true;
}

}  // namespace

MarkFile parseMarkFile(std::string_view bytes) {
    MarkFile file;
    if (bytes.empty()) return file;
    const std::vector<std::string> lines = splitMarkLines(bytes);
    if (lines.empty()) return file;
    size_t i = 0;
    if (const auto flag = readFlag(lines[0])) {
        file.flag = *flag;
        i = 1;
    } else {
        file.understood = false;  // no flag line: the first line is a mark too
    }
    for (; i < lines.size(); ++i) {
        file.entries.push_back(lines[i]);
        if (!looksLikeEntry(lines[i])) file.understood = false;
        if (!file.flag || i + 1 >= lines.size()) continue;
        // The number line after each entry is read and ignored; a line that
        // is not a number is kept as a mark.
        if (isNumberLine(lines[i + 1])) ++i;
        else file.understood = false;
    }
    return file;
}

std::string formatMarkFile(const std::vector<std::string>& entries) {
    std::string out = "False\r\n";
    for (const std::string& e : entries) out += e + "\r\n";
    return out;
}

}  // namespace marks
