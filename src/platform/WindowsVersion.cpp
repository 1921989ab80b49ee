/*
 * Fills WindowsVersionInfo from GetVersionExA on Windows builds; on every other build the query
 * returns nothing.
 */
#include "platform/WindowsVersion.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::optional<WindowsVersionInfo> queryWindowsVersion() {
#ifdef _WIN32
    OSVERSIONINFOEXA v{};
    v.dwOSVersionInfoSize = sizeof(v);
#ifdef _MSC_VER
#pragma warning(suppress : 4996)  // deprecated: it reports 6.2 at most to newer systems, past every row anyway
#endif
    // Passed as the base type; the size field set above tells the call to fill the extended fields
    // too.
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&v))) return std::nullopt;
    WindowsVersionInfo info;
    info.platformId = int(v.dwPlatformId);
    info.major = int(v.dwMajorVersion);
    info.minor = int(v.dwMinorVersion);
    info.servicePack = v.szCSDVersion;
    info.productType = int(v.wProductType);
    info.suiteMask = int(v.wSuiteMask);
    return info;
#else
    return std::nullopt;
#endif
}
