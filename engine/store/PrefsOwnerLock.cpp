#include "engine/store/PrefsOwnerLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

using Outcome = PrefsOwnerLock::Outcome;

// flock belongs to the open file: a second open, even in this process, is refused while it is held. On
// the settings file it does not meet SQLite's own (fcntl) locks, and this descriptor stays open until the
// store has closed its connection, so closing it never drops a lock SQLite holds.
Outcome LockOpened(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    return Outcome::Owned;
}

// The path with every symlink followed (of the folders, and of the file when it exists).
std::string RealPath(const std::string& path) {
    std::error_code code;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, code);
    return code || real.empty() ? path : real.string();
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

PrefsOwnerLock::Outcome PrefsOwnerLock::Acquire(const std::string& settingsPath,
                                                std::unique_ptr<PrefsOwnerLock>& lock) {
    lock.reset();
    const std::string real = RealPath(settingsPath);
    const std::string besidePath = real + ".lock";
    int beside = ::open(besidePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (beside < 0) beside = ::open(besidePath.c_str(), O_RDONLY | O_CLOEXEC);  // a lock file left read-only
    Outcome besideOutcome = beside < 0 ? Outcome::Unavailable : LockOpened(beside);
    if (besideOutcome != Outcome::Owned) CloseIfOpen(beside);
    if (besideOutcome == Outcome::HeldElsewhere) return besideOutcome;

    // A hard link is another name for the same file: only a lock on the file itself reaches it. A first
    // start makes the (empty) file here, so that a link made to it while the game runs is covered too.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int file = ::open(real.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (file < 0) file = ::open(real.c_str(), O_RDONLY | flags);  // a read-only file is still ours to read
    Outcome fileOutcome = file < 0 ? Outcome::Unavailable : LockOpened(file);
    if (fileOutcome != Outcome::Owned) CloseIfOpen(file);
    if (fileOutcome == Outcome::HeldElsewhere) {
        CloseIfOpen(beside);
        return fileOutcome;
    }
    if (beside < 0 && file < 0) return Outcome::Unavailable;
    lock.reset(new PrefsOwnerLock(beside, file));
    return Outcome::Owned;
}

PrefsOwnerLock::~PrefsOwnerLock() {
    CloseIfOpen(besideFd_);
    CloseIfOpen(fileFd_);
}
