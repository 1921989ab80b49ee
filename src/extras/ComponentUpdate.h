#pragma once
// The component update: the download that brings what reading aloud needs,
// chosen by the version of Windows the program runs on.

#include <optional>
#include <string>
#include <string_view>

namespace extras {

// What the system says of its version.
struct WindowsVersion {
    int platformId = 0;  // 0 the 16-bit host, 1 the Windows 95 family, 2 the NT family
    int major = 0;
    int minor = 0;
    std::string servicePack;  // e.g. "Service Pack 2", or " A" on Windows 98 SE
    int productType = 0;      // 1 workstation, 2 domain controller, 3 server
    int suiteMask = 0;
};

// The folder of the vendor's site that holds the update installers.
inline constexpr std::string_view kUpdateFolder = "https://www.orvalen.com.br/orvalen/";

// The installer that suits the system ("orvalen_update_winxp.exe" and the
// like), or empty when there is none for it: Windows 3.x, a Windows 2000
// domain controller, versions after 5.1, and anything that is not Windows.
std::string_view updateFileFor(const WindowsVersion& version);

// `PegaVersao`: sets `UpdateAddress` to the installer that suits the system,
// in the vendor's folder. Without a version (the query failed, or the
// system is not Windows) or without a suitable installer, `UpdateAddress`
// keeps what it held.
void PegaVersao(const std::optional<WindowsVersion>& version, std::string& UpdateAddress);

}  // namespace extras
