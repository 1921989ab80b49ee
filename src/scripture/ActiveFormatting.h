#pragma once
// The colours and the size that styled text gets: verse numbers, the
// searched word, result links, marked verses and the labels on the bars of
// the search and map windows. Colours are 0x00BBGGRR.

#include <cstdint>

namespace scripture {

struct ActiveFormatting {
    uint32_t VerseNumberColour = 4587700;  // red 180, green 0, blue 70
    uint32_t KeyWordColour = 255;          // red 255
    uint32_t LinkColour = 14438420;        // red 20, green 80, blue 220
    uint32_t MarkerColour = 65535;         // red 255, green 255, blue 0
    uint32_t BarLabelColour = 0xD54600;    // red 0, green 70, blue 213: fixed
    int16_t FormatFontSize = 10;           // handed to every styled range
};

}  // namespace scripture
