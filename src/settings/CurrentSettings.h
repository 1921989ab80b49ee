#pragma once
// The font size and the six colours last taken over from the settings,
// applied to every chapter window. Colours are 0x00BBGGRR.

#include <cstdint>

struct CurrentSettings {
    int16_t fontSize = 10;
    uint32_t textColour = 0;                // black
    uint32_t markerColour = 65535;          // red 255, green 255, blue 0
    uint32_t backgroundColour = 16777215;   // white
    uint32_t linkColour = 14438420;         // red 20, green 80, blue 220
    uint32_t keyWordColour = 255;           // red 255
    uint32_t verseNumberColour = 4587700;   // red 180, green 0, blue 70
};
