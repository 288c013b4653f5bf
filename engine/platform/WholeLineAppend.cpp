/*
 * Appends through a raw descriptor, noting the file's size first so that a failed write can be
 * undone by truncating back to it.
 */
#include "engine/platform/WholeLineAppend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool WholeLineAppend::To(const std::string& path, const std::string& line, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat before {};
    // Only a regular file has a length to go back to.
    const bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    size_t done = 0;
    int failure = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take 60 of 100 bytes, leaving 40 for the next pass; zero counts as a full
        // disk, so the loop can't spin.
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    if (failure != 0 && done > 0 && sized) (void)::ftruncate(fd, before.st_size);  // no torn line is left
    // Closing can report a delayed write error; an earlier failure is kept.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        error = std::strerror(failure);
        return false;
    }
    return true;
}
