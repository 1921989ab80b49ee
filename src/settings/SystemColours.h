#pragma once
// The colours of the settings as the screen shows them: a plain colour is
// itself; a reference to a system colour (the system's window background,
// say) is the colour the desktop gives that role now.

#include <QColor>
#include <cstdint>

namespace settings {

QColor screenColour(uint32_t colour);
// The same as 0x00BBGGRR, for the text views and the formatting values.
uint32_t screenBgr(uint32_t colour);

}  // namespace settings
