/*
 * Reads, writes and guards Settings.ini, a twelve-line text file: four True/False voice lines, the
 * font-size text, six colour numbers and the tip flag. `parseSettings` fills a `Settings` one line
 * at a time, stops at the first bad line and reports how many lines were good; `formatSettings`
 * writes the same layout with CR LF endings. Before writing, `SettingsStore::save` keeps aside an
 * existing file that was not read whole, as a hard link or a copy named with "(danificado)". When
 * a save fails it remembers the values, and `get()` returns them until a later save succeeds.
 */
#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/SafeSave.h"
#include "core/TextFile.h"

namespace settings {

namespace {

// Four voice lines, the size, six colours and the tip flag.
constexpr size_t kLineCount = 12;
// Longer than any size a person would write: such a line is damage.
constexpr size_t kLongestFontSizeText = 255;

// Only spaces and tabs are removed, not other whitespace.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A decimal whole number, with an optional sign, within [low, high].
std::optional<int64_t> wholeNumber(std::string_view text, int64_t low, int64_t high) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > (int64_t(1) << 40)) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Lines end at CR LF, CR or LF; a last line without an end counts too.
std::vector<std::string_view> lines(std::string_view bytes) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        out.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) out.push_back(bytes.substr(start));
    return out;
}

// Whether the content is a settings file read to its end: twelve good
// lines and nothing after them but empty lines.
bool readWhole(std::string_view bytes) {
    Settings scratch;
    if (parseSettings(bytes, scratch).status != ReadStatus::Complete) return false;
    // `std::min` keeps the start iterator inside the vector even though a complete parse already
    // guarantees twelve lines.
    const auto all = lines(bytes);
    return std::all_of(all.begin() + std::min(all.size(), kLineCount), all.end(),
                       [](std::string_view l) { return trimmed(l).empty(); });
}

uint32_t* colourOfLine(Settings& s, size_t line) {
    switch (line) {
    case 5: return &s.textColour;
    case 6: return &s.markerColour;
    case 7: return &s.backgroundColour;
    case 8: return &s.linkColour;
    case 9: return &s.keyWordColour;
    case 10: return &s.verseNumberColour;
    }
    return nullptr;
}

// Values with the top bit set are written as negative numbers, which the parser reads back through
// the same 32-bit reinterpretation.
std::string colourText(uint32_t colour) { return std::to_string(static_cast<int32_t>(colour)); }

}  // namespace

std::optional<int> systemColourIndex(uint32_t colour) {
    // The range runs from `kSystemColour` through `kSystemColour + kLastSystemColour`, both ends
    // included.
    if (colour < kSystemColour || colour > kSystemColour + kLastSystemColour) return std::nullopt;
    return int(colour - kSystemColour);
}

// A non-negative value must fit in 24 bits; a negative one is accepted only when it fits in 32
// bits and its bit pattern is a system colour.
bool isColour(int64_t value) {
    if (value >= 0) return value <= 0xFFFFFF;
    const uint32_t bits = static_cast<uint32_t>(static_cast<int32_t>(value));
    return value >= INT32_MIN && systemColourIndex(bits).has_value();
}

// For example, " 12,5 " gives 12, "-3" gives -3, "99999999" gives 99999, and "12pt", "." or "+"
// give nothing.
std::optional<int> fontSizeNumber(std::string_view text) {
    text = trimmed(text);
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t digits = i;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 99999);  // very long numbers are simply very large
    if (i == digits) return std::nullopt;
    // A fraction after a point or a comma is cut off.
    if (i < text.size()) {
        if (text[i] != '.' && text[i] != ',') return std::nullopt;
        for (++i; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    return negative ? -value : value;
}

int usableFontSize(int number) { return std::clamp(number, kSmallestFontSize, kLargestFontSize); }

ReadResult parseSettings(std::string_view bytes, Settings& into) {
    ReadResult result;
    // The result stays Damaged unless all twelve lines pass; lines before a bad one have already
    // been written into `into`.
    result.status = ReadStatus::Damaged;
    const auto all = lines(bytes);
    for (size_t i = 0; i < kLineCount; ++i) {
        if (i >= all.size()) return result;
        const std::string_view line = all[i];
        if (i < 4) {
            const auto on = textfile::readBoolean(line);
            if (!on) return result;
            // A later True line overrides an earlier one. A False line clears the voice only when
            // the voice is the one that line stands for, so any other value already in `into`
            // survives: True, False, True, False gives voice 2.
            if (*on) into.voice = int(i);
            else if (into.voice == int(i)) into.voice = -1;
        } else if (i == 4) {
            if (line.size() > kLongestFontSizeText) return result;
            // The size is kept as its text; only its length is checked here.
            into.fontSize = std::string(line);
        } else if (i < 11) {
            const auto n = wholeNumber(line, INT32_MIN, INT32_MAX);
            if (!n || !isColour(*n)) return result;
            *colourOfLine(into, i) = static_cast<uint32_t>(static_cast<int32_t>(*n));
        } else {
            const auto n = wholeNumber(line, INT16_MIN, INT16_MAX);
            if (!n) return result;
            // Any non-zero number in the 16-bit range switches the tip off.
            into.tipOff = *n != 0;
        }
        result.linesRead = int(i + 1);
    }
    result.status = ReadStatus::Complete;
    return result;
}

ReadResult readSettingsFile(const std::string& path, Settings& into) {
    struct stat st {};
    // A missing file, or a missing folder on its path, gives a default result rather than
    // Unreadable; other `stat` errors go on to the read, which reports them.
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return {};
    std::string error;
    const auto bytes = textfile::readAll(path, &error);
    if (!bytes) return {ReadStatus::Unreadable, 0, error};
    return parseSettings(*bytes, into);
}

std::string formatSettings(const Settings& s) {
    std::string out;
    // A voice outside 0 to 3, such as -1, writes every line as False.
    for (int i = 0; i < kVoiceCount; ++i) out += s.voice == i ? "True\r\n" : "False\r\n";
    out += s.fontSize + "\r\n";
    for (uint32_t c : {s.textColour, s.markerColour, s.backgroundColour, s.linkColour, s.keyWordColour,
                       s.verseNumberColour})
        out += colourText(c) + "\r\n";
    out += s.tipOff ? "1\r\n" : "0\r\n";
    return out;
}

std::optional<std::string> keepAside(const std::string& path, std::string* error) {
    const size_t slash = path.rfind('/');
    // For a file directly under the root, the folder is "/" rather than an empty string.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A name whose only dot is its first character is treated as having no extension.
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    const std::string base = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    auto candidate = [&](int n) {
        // For example, "/d/Settings.ini" gives "/d/Settings (danificado).ini", then "/d/Settings
        // (danificado 2).ini".
        return base + stem + (n == 1 ? " (danificado)" : " (danificado " + std::to_string(n) + ")") + ext;
    };
    // Syncing the folder makes the new name last through a crash; errors here are ignored.
    auto syncFolder = [&] {
        const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    };
    constexpr int kTries = 999;
    // A second name for the same file: nothing is read or copied.
    for (int n = 1; n <= kTries; ++n) {
        const std::string aside = candidate(n);
        if (::link(path.c_str(), aside.c_str()) == 0) {
            syncFolder();
            return aside;
        }
        // Any error other than a taken name, such as a file system without hard links, stops the
        // linking and moves on to copying.
        if (errno != EEXIST) break;
    }
    // Where a file cannot have two names, a copy of its bytes.
    std::string readError;
    const auto bytes = textfile::readAll(path, &readError);
    if (!bytes) {
        if (error) *error = readError;
        return std::nullopt;
    }
    for (int n = 1; n <= kTries; ++n) {
        const std::string aside = candidate(n);
        struct stat there {};
        // `lstat` succeeding means the name is taken, even by a dangling symbolic link.
        if (::lstat(aside.c_str(), &there) == 0) continue;
        if (!safesave::writeFile(aside, *bytes, error)) return std::nullopt;
        return aside;
    }
    // All 999 names were taken.
    if (error) *error = textfile::errorText(EEXIST);
    return std::nullopt;
}

ReadResult SettingsStore::get(const std::string& path, Settings& into) const {
    if (unsaved_) {
        into = *unsaved_;
        // Unsaved values are reported as a complete read, so the controls show what was chosen
        // even though the file does not hold it.
        return {ReadStatus::Complete, int(kLineCount), {}};
    }
    return readSettingsFile(path, into);
}

SaveResult SettingsStore::save(const std::string& path, const Settings& s) {
    SaveResult result;
    auto failed = [&](std::string why) {
        // The values are remembered, so `get()` keeps returning them.
        unsaved_ = s;
        result.error = std::move(why);
        return result;
    };
    // What is there now must have been read whole, or it is kept aside first.
    struct stat st {};
    // A `stat` failure for a reason other than absence still counts as existing, so the read is
    // attempted and a failed read leads to keeping the file aside.
    const bool exists = ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
    if (exists) {
        std::string readError;
        const auto bytes = textfile::readAll(path, &readError);
        // An empty file is simply overwritten; a file that cannot be read, or was not read whole,
        // is kept aside first.
        const bool keep = !bytes || (!bytes->empty() && !readWhole(*bytes));
        if (keep) {
            std::string asideError;
            const auto aside = keepAside(path, &asideError);
            if (!aside)
                return failed("o arquivo que já estava lá não pôde ser lido nem guardado à parte (" +
                              (bytes ? asideError : readError) + ")");
            result.keptAside = *aside;
        }
    }
    std::string error;
    if (!safesave::writeFile(path, formatSettings(s), &error)) return failed(error);
    // Once a save succeeds, `get()` reads the file again.
    unsaved_.reset();
    result.saved = true;
    return result;
}

}  // namespace settings
