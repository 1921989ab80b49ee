#include "marks/Marks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

namespace {

// "True" and "False" in any case, or a number (non-zero is true).
std::optional<bool> readBoolean(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    if (lower.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(lower.c_str(), &end);
    if (end && *end == '\0') return value != 0;
    return std::nullopt;
}

}  // namespace

MarkFile parseMarkFile(std::string_view bytes) {
    MarkFile file;
    if (bytes.empty()) return file;
    const std::vector<std::string> lines = splitMarkLines(bytes);
    if (lines.empty()) return file;
    file.flag = readBoolean(lines[0]).value_or(false);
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

bool writeFileSafely(const std::string& path, std::string_view bytes, std::string* error) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string tmp = path + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    auto fail = [&](int err) {
        if (error) *error = textfile::errorText(err);
        return false;
    };
    if (fd < 0) return fail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(err);
        }
        done += static_cast<size_t>(n);
    }
    // The new file keeps the old one's permissions (mkstemp makes it private).
    struct stat old {};
    fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail(err);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail(err);
    }
    // The rename itself reaches the disk with the folder.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace marks
