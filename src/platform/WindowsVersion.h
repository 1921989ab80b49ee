#pragma once
// The Windows version query: the platform id, version numbers, service-pack
// text, product type and suite mask of the running system.

#include <optional>
#include <string>

struct WindowsVersionInfo {
    int platformId = 0;  // 0 the 16-bit host, 1 the Windows 95 family, 2 the NT family
    int major = 0;
    int minor = 0;
    std::string servicePack;
    int productType = 0;  // 1 workstation, 2 domain controller, 3 server
    int suiteMask = 0;
};

// Nothing when the query fails, and on any system that is not Windows.
std::optional<WindowsVersionInfo> queryWindowsVersion();
