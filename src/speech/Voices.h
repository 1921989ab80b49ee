#pragma once
// The four voice presets, the greeting a preset speaks, and the rules that
// tell from the engine's mode list whether reading aloud is possible.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace speech {

// The engine's Brazilian Portuguese voice modes, known by these names.
inline constexpr std::u16string_view kMaleMode = u"Adult Male #1 Brazilian Portuguese (L&H)";
inline constexpr std::u16string_view kFemaleMode = u"Adult Female #1 Brazilian Portuguese (L&H)";

struct VoicePreset {
    std::u16string_view name;    // the name the option buttons pass: "Roberto"
    std::u16string_view mode;    // the voice mode it selects
    int speed;                   // in the engine's units
    int pitch;                   // in the engine's units
    std::u16string_view ending;  // the end of its greeting
};

// Roberto, Angela, Mauricio and Carol, in the order of the option buttons.
std::span<const VoicePreset> voicePresets();
// The preset of exactly this name (case included), or nothing.
const VoicePreset* findVoicePreset(std::u16string_view name);

// "Bom Dia ", "Boa Tarde " or "Boa Noite " for a time of day written by the
// system ("14:05:00"): the hour is the number before the first colon. A time
// whose hour cannot be read greets with "Bom Dia ".
std::u16string greetingWord(std::u16string_view timeOfDay);
// The greeting word, the login name and the preset's ending, run together:
// "Bom Dia maria!!! meu nome é Roberto."
std::u16string greeting(std::u16string_view timeOfDay, std::u16string_view userName, const VoicePreset& preset);

// The mode list as the settings keep it: the engine's mode names in the
// engine's order (position p is mode p + 1) and the selected position, -1
// for none.
struct ModeList {
    std::vector<std::u16string> names;
    int selected = -1;
};
// Selects the first entry of exactly this name; with none the selection
// stays as it was. Returns the selection.
int selectMode(ModeList& list, std::u16string_view name);
// Reading aloud is possible when the Brazilian male mode is selected.
bool voiceAvailable(const ModeList& list);

}  // namespace speech
