// Settings.ini: any content is read without harm, and the settings it gives,
// written as the program writes them, read back whole and the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    settings::Settings s = settings::factorySettings();
    settings::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size), s);
    const std::string written = settings::formatSettings(s);
    settings::Settings again = settings::factorySettings();
    const auto read = settings::parseSettings(written, again);
    if (read.status != settings::ReadStatus::Complete || read.linesRead != 12 || !(again == s)) __builtin_trap();
    if (settings::formatSettings(again) != written) __builtin_trap();
    return 0;
}
