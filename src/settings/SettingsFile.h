#pragma once
// The twelve settings and their file Settings.ini: the voice preset, the
// font size, six colours and the start-up tip flag, one per line, in
// Windows-1252 with CR LF line ends.
//
//   1-4   True/False: ROBERTO, ANGELA, MAURICIO, CAROL selected
//   5     the font-size box's text, as it stands
//   6-11  colours (text, marker, background, search links, search key
//         words, verse numbers) as decimal signed 32-bit numbers
//   12    the tip flag: 0 shows the tip at start-up, 1 does not

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/CurrentSettings.h"

namespace settings {

// A colour is 0x00BBGGRR, or a reference to a colour of the system
// (0x80000000 + its number), which the file holds as a negative number.
constexpr uint32_t kSystemColour = 0x80000000u;
constexpr int kLastSystemColour = 30;
// The system's window background, which the colour picker starts with;
// written as -2147483643.
constexpr uint32_t kSystemWindowColour = kSystemColour + 5;
// The number of the system colour referred to, or nothing for a plain colour.
std::optional<int> systemColourIndex(uint32_t colour);
// Plain colours and references to the system's colours; nothing else.
bool isColour(int64_t value);

// The voice options in the file's order.
inline constexpr int kVoiceCount = 4;
inline constexpr const char* kVoicePresets[kVoiceCount] = {"Roberto", "Angela", "Mauricio", "Carol"};

struct Settings {
    int voice = 0;                         // 0 ROBERTO ... 3 CAROL; -1 none selected
    std::string fontSize = "10";           // Windows-1252, as the box shows it
    // The factory colours are those the chapter windows start with.
    uint32_t textColour = CurrentSettings{}.textColour;
    uint32_t markerColour = CurrentSettings{}.markerColour;
    uint32_t backgroundColour = CurrentSettings{}.backgroundColour;
    uint32_t linkColour = CurrentSettings{}.linkColour;
    uint32_t keyWordColour = CurrentSettings{}.keyWordColour;
    uint32_t verseNumberColour = CurrentSettings{}.verseNumberColour;
    bool tipOff = false;                   // the tip is not shown at start-up
    bool operator==(const Settings&) const = default;
};

// The factory values.
inline Settings factorySettings() { return {}; }

// The font-size text read as a whole number: its integer part ("12", " 12",
// "12.5", "12,5" all give 12); nothing for any other text.
std::optional<int> fontSizeNumber(std::string_view text);
// The sizes the dialog offers; a number outside them is brought to the
// nearest one before it is used.
inline constexpr int kSmallestFontSize = 8;
inline constexpr int kLargestFontSize = 72;
int usableFontSize(int number);

enum class ReadStatus {
    Complete,    // all twelve lines were read
    Missing,     // there is no file
    Damaged,     // a line is missing or does not convert; the lines before it were read
    Unreadable,  // the file is there but could not be read
};
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    int linesRead = 0;  // the lines taken over, 0 to 12
    std::string error;  // why the file could not be read, in Portuguese
};

// Reads the content line by line over `into`, each line setting its value at
// once, and stops at the first line that is missing or does not convert:
// the values set before it keep their new values, the others what they held.
// Lines may end with CR LF, CR or LF.
ReadResult parseSettings(std::string_view bytes, Settings& into);
// The same from a file.
ReadResult readSettingsFile(const std::string& path, Settings& into);
// The twelve lines, each ending with CR LF.
std::string formatSettings(const Settings& s);

struct SaveResult {
    bool saved = false;
    std::string error;      // why not, in Portuguese
    std::string keptAside;  // where an earlier file that could not be read was kept
};

// Reading and saving Settings.ini. A save goes through a temporary file,
// so that a crash leaves either the old file or the new one. A file that
// could not be read whole (damaged, or unreadable) is never written over:
// it is first kept aside under a name of its own, and when that cannot be
// done nothing is saved. After a save that failed the values that could not
// be saved are what reading gives, so that they stay in effect until a save
// succeeds.
class SettingsStore {
public:
    ReadResult get(const std::string& path, Settings& into) const;
    SaveResult save(const std::string& path, const Settings& s);
    bool hasUnsavedValues() const { return unsaved_.has_value(); }

private:
    std::optional<Settings> unsaved_;
};

// Keeps the file at `path` aside, next to it, under a name no file has yet
// ("Settings (danificado).ini", "Settings (danificado 2).ini", ...), without
// touching the file itself. Returns the new name, or nothing with *error.
std::optional<std::string> keepAside(const std::string& path, std::string* error);

}  // namespace settings
