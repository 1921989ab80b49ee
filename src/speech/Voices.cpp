/*
 * Holds the four presets in a fixed table and the rules around them: lookup by exact name, the
 * greeting chosen from the hour, and selecting and checking in the mode list.
 */
#include "speech/Voices.h"

#include <array>
#include <optional>

namespace speech {

namespace {

constexpr std::array<VoicePreset, 4> kPresets{{
    {u"Roberto", kMaleMode, 129, 85, u"!!! meu nome \u00e9 Roberto."},
    {u"Angela", kFemaleMode, 129, 130, u"!!! meu nome \u00e9 Angela."},
    {u"Mauricio", kMaleMode, 100, 65, u"!!! meu nome \u00e9 Mauricio."},
    {u"Carol", kFemaleMode, 129, 190, u"!!! meu nome \u00e9 Carol."},
}};

bool isSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// The hour of "HH:MM[:SS]": the digits before the first colon, blanks around
// them allowed. Nothing when that part is empty or holds anything else.
std::optional<int> hourOf(std::u16string_view time) {
    // Only the text before the first colon counts. Blanks are trimmed, and more than four
    // characters is refused, so the hour stays at most 9999.
    std::u16string_view part = time.substr(0, time.find(u':'));
    while (!part.empty() && isSpace(part.front())) part.remove_prefix(1);
    while (!part.empty() && isSpace(part.back())) part.remove_suffix(1);
    if (part.empty() || part.size() > 4) return std::nullopt;
    int hour = 0;
    for (char16_t c : part) {
        if (c < u'0' || c > u'9') return std::nullopt;
        hour = hour * 10 + (c - u'0');
    }
    return hour;
}

}  // namespace

std::span<const VoicePreset> voicePresets() { return kPresets; }

const VoicePreset* findVoicePreset(std::u16string_view name) {
    for (const VoicePreset& p : kPresets)
        if (p.name == name) return &p;
    return nullptr;
}

std::u16string greetingWord(std::u16string_view timeOfDay) {
    const std::optional<int> hour = hourOf(timeOfDay);
    // An unreadable hour counts as morning: "14:05:00" gives 14 and "Boa Tarde ", "18:00" gives
    // "Boa Noite ", and "x:00" gives "Bom Dia ".
    if (!hour || *hour < 12) return u"Bom Dia ";
    if (*hour < 18) return u"Boa Tarde ";
    return u"Boa Noite ";
}

std::u16string greeting(std::u16string_view timeOfDay, std::u16string_view userName, const VoicePreset& preset) {
    return greetingWord(timeOfDay) + std::u16string(userName) + std::u16string(preset.ending);
}

int selectMode(ModeList& list, std::u16string_view name) {
    for (size_t i = 0; i < list.names.size(); ++i) {
        // The first match wins and the loop stops; with no match, selected is left untouched.
        if (list.names[i] == name) {
            list.selected = static_cast<int>(i);
            break;
        }
    }
    return list.selected;
}

bool voiceAvailable(const ModeList& list) {
    // Bounds are checked first, so -1 or a position past the end reads as no voice.
    return list.selected >= 0 && static_cast<size_t>(list.selected) < list.names.size() &&
           list.names[static_cast<size_t>(list.selected)] == kMaleMode;
}

}  // namespace speech
