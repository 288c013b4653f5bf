#include "engine/store/PrefsOwnerLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

PrefsOwnerLock::Outcome PrefsOwnerLock::Acquire(const std::string& settingsPath,
                                                std::unique_ptr<PrefsOwnerLock>& lock) {
    lock.reset();
    const std::string lockPath = settingsPath + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // a lock file left read-only
    if (fd < 0) return Outcome::Unavailable;
    // flock belongs to this open file: a second open, even in this process, is refused while it is held.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    lock.reset(new PrefsOwnerLock(fd));
    return Outcome::Owned;
}

PrefsOwnerLock::~PrefsOwnerLock() {
    ::close(fd_);
}
