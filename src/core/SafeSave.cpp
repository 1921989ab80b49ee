/*
 * Carries out the save, read and copy rules for the user's files. writeFile writes to one
 * temporary file beside the target (links followed), syncs it, renames it over the target and then
 * syncs the folder. readFile tells a missing file apart from a failed read. keepCopy reuses or
 * writes a numbered .bak copy. Guard remembers one read and refuses writes to the same resolved
 * file after a failed read or copy, so its calls go noteRead, then keepBeforeWriting when needed,
 * then write. One process-wide test hook is consulted before each step.
 */
#include "core/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "core/TextFile.h"

namespace safesave {
namespace {

// The function-local static exists from first use; an empty std::function tests false, and
// injected then returns 0.
testing::Hook& hook() {
    static testing::Hook h;
    return h;
}

// The error a test asks for at this step, or 0.
int injected(Step step) {
    return hook() ? hook()(step) : 0;
}

// "a/b" gives "a", "/x" gives "/", and a bare "x" gives ".".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool fail(std::string* error, int err) {
    if (error) *error = textfile::errorText(err);
    return false;
}

}  // namespace

namespace testing {
void setHook(Hook h) { hook() = std::move(h); }
}  // namespace testing

std::string followLinks(const std::string& path) {
    std::string p = path;
    // The 40-hop limit ends a cycle of links at whatever path it has reached instead of looping.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), target, sizeof target);
        // If readlink fails, or its target fills the whole buffer, the walk stops at the current
        // path.
        if (n <= 0 || size_t(n) >= sizeof target) return p;
        std::string next(target, size_t(n));
        // A relative target is resolved against the link's folder: link "/d/f" pointing to "g"
        // gives "/d/g".
        p = next[0] == '/' ? next : folderOf(p) + "/" + next;
    }
    return p;
}

std::string temporaryName(const std::string& path) { return followLinks(path) + ".tmp"; }

bool removeLeftover(const std::string& path) {
    const std::string tmp = temporaryName(path);
    struct stat st {};
    // lstat makes sure a link under the temporary name is removed itself, not its target. A folder
    // is left alone and counts as no leftover.
    if (::lstat(tmp.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(tmp.c_str()) == 0;
}

bool writeFile(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string target = followLinks(path);
    const std::string tmp = target + ".tmp";
    int err = injected(Step::Open);
    if (err) return fail(error, err);
    // Whatever stands under the temporary name is a leftover of ours (or
    // planted there): it goes, and the new file is made afresh, so that a
    // link there is never followed.
    ::unlink(tmp.c_str());
    // O_EXCL fails if anything reappears under the name after the unlink. The file stays
    // owner-only until fchmod.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail(error, errno);

    size_t done = 0;
    err = injected(Step::Write);
    // Short writes continue from `done`, and EINTR is retried.
    while (!err && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) err = errno;
        else if (n > 0) done += size_t(n);
    }
    if (!err) {
        // The old file's permissions, always readable and writable by its owner.
        struct stat old {};
        ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? ((old.st_mode & 07777) | 0600) : 0644);
        err = injected(Step::Sync);
        if (!err && ::fsync(fd) != 0) err = errno;
    }
    // The descriptor is closed whatever happened before.
    int closeErr = injected(Step::Close);
    if (::close(fd) != 0 && !closeErr) closeErr = errno;
    // The first error from writing or syncing wins over an error from closing.
    if (!err) err = closeErr;
    if (!err) {
        err = injected(Step::Rename);
        if (!err && std::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    }
    // Any failure before the rename removes the temporary file and leaves the target as it was.
    if (err) {
        ::unlink(tmp.c_str());
        return fail(error, err);
    }
    // The rename reaches the disk with the folder; only then is the save done.
    err = injected(Step::SyncFolder);
    if (!err) {
        const int dfd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0) {
            err = errno;
        } else {
            if (::fsync(dfd) != 0 && errno != EINVAL) err = errno;  // EINVAL: a folder that takes no sync
            ::close(dfd);
        }
    }
    // After the rename, a failed folder sync still returns false, even though the target already
    // holds the new bytes.
    return err ? fail(error, err) : true;
}

ReadResult readFile(const std::string& path) {
    ReadResult r;
    struct stat st {};
    // stat follows links, so a dangling link also counts as Missing. Any other stat failure goes
    // on to the read, which reports it.
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return r;  // Missing
    r.status = ReadResult::Failed;
    if (const int err = injected(Step::Read)) {
        r.error = textfile::errorText(err);
        return r;
    }
    auto bytes = textfile::readAll(path, &r.error);
    if (!bytes) return r;
    r.status = ReadResult::Read;
    r.bytes = std::move(*bytes);
    // readAll may have set an error before succeeding, so it is cleared.
    r.error.clear();
    return r;
}

std::optional<Copy> keepCopy(const std::string& path, std::string_view bytes, std::string* error) {
    // The copies are tried in the order ".bak", ".bak.2" up to ".bak.99". A copy with other
    // content, or one that cannot be read, is passed over.
    for (int n = 1; n <= 99; ++n) {
        Copy copy;
        copy.path = path + ".bak" + (n == 1 ? std::string() : "." + std::to_string(n));
        const ReadResult there = readFile(copy.path);
        if (there.status == ReadResult::Read && there.bytes == bytes) return copy;
        if (there.status != ReadResult::Missing) continue;
        struct stat st {};
        // stat found nothing but lstat finds an entry, so the path is a dangling link.
        if (::lstat(copy.path.c_str(), &st) == 0) continue;  // a dangling link: not ours to follow
        if (!writeFile(copy.path, bytes, error)) return std::nullopt;
        copy.made = true;
        return copy;
    }
    // All 99 names hold other content.
    fail(error, EEXIST);
    return std::nullopt;
}

void Guard::noteRead(const std::string& path, const ReadResult& read) {
    guarded_ = followLinks(path);
    readFailed_ = read.status == ReadResult::Failed;
    readError_ = read.error;
    // Only a Read keeps its bytes, so after a Missing read the copy kept is empty.
    bytes_ = read.status == ReadResult::Read ? read.bytes : std::string();
    copyFailed_ = false;
}

std::optional<Copy> Guard::keepBeforeWriting(std::string* error) {
    auto copy = keepCopy(guarded_, bytes_, error);
    copyFailed_ = !copy;
    return copy;
}

bool Guard::mayWrite(const std::string& path, std::string* why) const {
    // Paths are compared once links are followed, so any other file may always be written.
    if ((!readFailed_ && !copyFailed_) || followLinks(path) != guarded_) return true;
    if (why)
        *why = readFailed_ ? "o arquivo que já estava lá não pôde ser lido (" + readError_ +
                                 "), e gravar por cima dele apagaria o que ele guarda"
                           : "não foi possível guardar uma cópia do arquivo que já estava lá, e gravar por "
                             "cima dele apagaria o que ele guarda";
    return false;
}

bool Guard::write(const std::string& path, std::string_view bytes, std::string* error) {
    return mayWrite(path, error) && writeFile(path, bytes, error);
}

}  // namespace safesave
