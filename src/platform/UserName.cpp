/*
 * Looks up the effective user's name in the password database, else the login name, and cuts it to
 * 254 characters.
 */
#include "platform/UserName.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString UserName() {
    QByteArray name;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // With no size limit from sysconf, 16384 bytes are used.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        name = found->pw_name;
    else if (const char* login = getlogin())
        name = login;
    return QString::fromLocal8Bit(name).left(254);
}
