/*
 * Turns a colour from the settings into the colour the screen shows. A plain colour is converted
 * straight from 0x00BBGGRR. A reference to a system colour is looked up by its number in the
 * application's current palette, so it follows the desktop's colours at the moment of the call.
 * screenBgr converts that result back to 0x00BBGGRR.
 */
#include "settings/SystemColours.h"

#include <QApplication>
#include <QPalette>

#include "platform/Colors.h"
#include "settings/SettingsFile.h"

namespace settings {

QColor screenColour(uint32_t colour) {
    const auto index = systemColourIndex(colour);
    // No system index means a plain colour, so it needs no palette lookup.
    if (!index) return colorFromBgr(colour);
    const QPalette pal = QApplication::palette();
    // The system's colour numbers, as the settings file keeps them.
    switch (*index) {
    // Example: kSystemWindowColour, 0x80000005, gives index 5 and so the palette's Base role.
    case 5: return pal.color(QPalette::Base);               // window background
    case 8: return pal.color(QPalette::Text);               // window text
    case 4: return pal.color(QPalette::Window);             // menu
    case 7: return pal.color(QPalette::WindowText);         // menu text
    case 9: return pal.color(QPalette::HighlightedText);    // caption text
    case 12: return pal.color(QPalette::Dark);              // application workspace
    case 13: return pal.color(QPalette::Highlight);
    // Numbers 9 and 14 both give HighlightedText.
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);            // button face
    case 16: return pal.color(QPalette::Mid);               // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);             // button highlight
    case 21: return pal.color(QPalette::Shadow);
    case 22: return pal.color(QPalette::Midlight);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Link);
    // Any other number, including 0 to 30 values not listed above, falls back to the Window role.
    default: return pal.color(QPalette::Window);
    }
}

// A system reference is resolved each time this is called, so the same stored value can give
// different numbers after the palette changes.
uint32_t screenBgr(uint32_t colour) { return bgrFromColor(screenColour(colour)); }

}  // namespace settings
