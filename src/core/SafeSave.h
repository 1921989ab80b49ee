#pragma once
// The user's own files (the marks, the settings) are read once and written
// back later. Nothing in them may ever be lost:
// - a save goes through one known temporary file beside the file, flushed to
//   the disk, renamed over it, and the folder flushed too, so that a crash at
//   any moment leaves the old file or the new one, and a save reported done
//   is on the disk;
// - a symbolic link is followed: the file it points at is replaced, the link
//   stays;
// - a file that could not be read is never written over, and one that held
//   something the program did not understand is copied aside first
//   (`Guard`).
// Plain POSIX; error texts are in Portuguese (textfile::errorText).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace safesave {

// The steps of reading and saving, in the order a save takes them.
enum class Step { Read, Open, Write, Sync, Close, Rename, SyncFolder };

// Where `path` leads once symbolic links are followed, also when the last
// link points at a file that does not exist yet.
std::string followLinks(const std::string& path);

// The one temporary name a save of `path` uses: beside the file the links
// lead to, with ".tmp" added.
std::string temporaryName(const std::string& path);

// Removes the temporary file that a save of `path` cut short (a crash, a
// kill) left behind. True when there was one.
bool removeLeftover(const std::string& path);

// Saves `bytes` as the file `path` (see above). The new file keeps the old
// one's permissions, and its owner can always read and write it. False,
// with *error, when the save could not be done to the end; the file then
// holds what it held before, except after a failure to flush the folder,
// when it may already hold the new content.
bool writeFile(const std::string& path, std::string_view bytes, std::string* error);

struct ReadResult {
    enum Status { Missing, Read, Failed } status = Missing;
    std::string bytes;  // when Read
    std::string error;  // when Failed: why, in Portuguese
};
// Reads the file whole. Missing only when there is no file at all (a
// dangling link counts as missing); every other failure is Failed.
ReadResult readFile(const std::string& path);

struct Copy {
    std::string path;
    bool made = false;  // false when an identical copy was already there
};
// Keeps `bytes` (what the file held) in a copy beside `path`: "NAME.bak", or
// "NAME.bak.2", "NAME.bak.3"... when an earlier copy with other content is
// there; an earlier copy with the same content is used again. Nothing, with
// *error, when no copy could be written.
std::optional<Copy> keepCopy(const std::string& path, std::string_view bytes, std::string* error);

// Guards a file that is read at start and written back later.
class Guard {
public:
    // After reading the file at `path`.
    void noteRead(const std::string& path, const ReadResult& read);
    // The content just read held something the program did not understand:
    // a copy of it is kept before the file is first written over. The copy
    // is made here and now; its path, or nothing (with *error) when it could
    // not be made, in which case the file is never written over.
    std::optional<Copy> keepBeforeWriting(std::string* error);
    // Whether `path` may be written: not when it is the file that could not
    // be read, or whose copy could not be kept. *why then says so.
    bool mayWrite(const std::string& path, std::string* why) const;
    // mayWrite, then writeFile.
    bool write(const std::string& path, std::string_view bytes, std::string* error);

    // The read failed: the reason, in Portuguese.
    const std::string& readError() const { return readError_; }
    bool readFailed() const { return readFailed_; }

private:
    std::string guarded_;  // the file read, links followed
    std::string bytes_;    // what it held
    bool readFailed_ = false;
    bool copyFailed_ = false;
    std::string readError_;
};

namespace testing {
// Called before every step of a read or a save. A non-zero error number
// (errno) makes that step fail with it; a hook may also end the process
// there. For tests only; none is set in the program.
using Hook = std::function<int(Step)>;
void setHook(Hook hook);
}  // namespace testing

}  // namespace safesave
