/*
 * Picks the update installer from the reported Windows version and, when one suits, makes it the
 * update address inside the vendor folder.
 */
#include "extras/ComponentUpdate.h"

namespace extras {

std::string_view updateFileFor(const WindowsVersion& v) {
    switch (v.platformId) {
    case 1:  // Windows 95, 98 and Me
        if (v.minor == 0) return "orvalen_update_win95.exe";
        if (v.minor == 10) return "orvalen_update_win98.exe";
        if (v.minor == 90) return "orvalen_update_winme.exe";
        return {};
    case 2:  // the NT family
        if (v.major == 3 && (v.minor == 0 || v.minor == 1 || v.minor == 5 || v.minor == 51))
            return "orvalen_update_winnt.exe";
        if (v.major == 4) return "orvalen_update_winnt.exe";
        // A productType of 2 falls through to empty, as does any minor version other than 0 and 1
        // under major 5.
        if (v.major == 5 && v.minor == 0 && (v.productType == 1 || v.productType == 3))
            return "orvalen_update_win2000.exe";
        if (v.major == 5 && v.minor == 1)
            return v.productType == 1 ? "orvalen_update_winxp.exe" : "orvalen_update_winnet.exe";
        return {};
    default:  // Windows 3.x, and anything else
        return {};
    }
}

void PegaVersao(const std::optional<WindowsVersion>& version, std::string& UpdateAddress) {
    if (!version) return;
    const std::string_view file = updateFileFor(*version);
    // Leaving early keeps the address the caller already held.
    if (file.empty()) return;
    UpdateAddress = std::string(kUpdateFolder) + std::string(file);
}

}  // namespace extras
