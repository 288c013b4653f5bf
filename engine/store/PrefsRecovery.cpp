#include "engine/store/PrefsRecovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/DeviceClock.h"
#include "engine/store/PrefsFile.h"

namespace {

namespace fs = std::filesystem;

void Step(const char* name) {
    if (PrefsRecovery::betweenSteps) PrefsRecovery::betweenSteps(name);
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::error_code code;
    if (!fs::is_regular_file(path, code)) return std::nullopt;
    const uintmax_t size = fs::file_size(path, code);
    std::ifstream in(path, std::ios::binary);
    if (code || !in) return std::nullopt;
    std::string bytes(size_t(size), '\0');  // read in one piece: a string grown by doubling costs thrice
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

bool NonEmptyFile(const std::string& path) {
    std::error_code code;
    const uintmax_t size = fs::file_size(path, code);
    return !code && size > 0;
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SyncFolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return SyncPath(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

// A new file holding exactly bytes, on the disk when this returns.
bool WriteNew(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    if (!ok)
        error = done < bytes.size()
                    ? "the copy is short: " + std::string(std::strerror(errno ? errno : ENOSPC))
                    : std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    // A copy that did not go in whole is no copy: it would stand beside the real file as if it were one.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// A new file holding a copy of source, streamed (a large file is never held in memory), on the disk
// when this returns; no file at all when the copy could not be made whole.
bool CopyNew(const std::string& source, const std::string& path, std::string& error) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = std::strerror(errno);
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        ::close(in);
        return false;
    }
    bool ok = true;
    char chunk[1 << 16];
    for (;;) {
        ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t n = ::write(fd, chunk + done, size_t(got - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) errno = ENOSPC;
                ok = false;
            } else {
                done += n;
            }
        }
        if (!ok) break;
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok) error = "the copy is short: " + std::string(std::strerror(errno));
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    ::close(in);
    if (!ok) ::unlink(path.c_str());
    return ok;
}

void RemoveWithLog(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(path + suffix, ignored);
}

std::string FreeAsideName(const std::string& path) {
    const std::string stem = path + ".damaged-" + std::to_string(DeviceClock::Now());
    std::error_code code;
    std::string aside = stem;
    // The `-wal` name is tested too, since a copy placed beside an older log would be paired with
    // it. Taken names get `-2`, then `-3`.
    for (int n = 2; fs::exists(aside, code) || fs::exists(aside + "-wal", code); ++n)
        aside = stem + "-" + std::to_string(n);
    return aside;
}

// The damaged file's own log must go before the new file takes its name, or SQLite would replay it there.
bool SwapIn(const std::string& recovered, const std::string& path, std::string& error) {
    std::error_code code;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // Removing a log that does not exist sets no error, so a swap cut short after this loop
        // can be run again.
        fs::remove(path + suffix, code);
        if (code) {
            error = code.message();
            return false;
        }
    }
    Step("damaged log removed");
    fs::rename(recovered, path, code);
    if (code) {
        error = code.message();
        return false;
    }
    SyncFolderOf(path);
    Step("swapped in");
    return true;
}

std::string RecoveringName(const std::string& path) {
    return path + ".recovering";
}
std::string RecoveredName(const std::string& path) {
    return path + ".recovered";
}

}  // namespace

PrefsRecovery::Snapshot PrefsRecovery::Take(const std::string& path) {
    std::error_code code;
    // Only a log (replayed or rolled back when the file is opened) changes the file as it is read.
    if (fs::is_regular_file(path, code) && !NonEmptyFile(path + "-wal") && !NonEmptyFile(path + "-journal"))
        return {std::nullopt, std::nullopt, true};
    return {ReadBytes(path), ReadBytes(path + "-wal")};
}

void PrefsRecovery::FinishInterrupted(const std::string& path) {
    RemoveWithLog(RecoveringName(path));
    std::error_code code;
    // Replace gives a file the `.recovered` name only after syncing it, so finding one means its
    // contents are complete.
    if (!fs::is_regular_file(RecoveredName(path), code)) return;
    std::string ignored;
    SwapIn(RecoveredName(path), path, ignored);
}

bool PrefsRecovery::Replace(const std::string& path, const Snapshot& original,
                            const std::vector<PrefsEntry>& entries, std::string& aside, std::string& error) {
    if (!original.file && !original.onDisk) {
        error = "its bytes could not be read to keep them aside";
        return false;
    }
    aside = FreeAsideName(path);
    if (original.onDisk ? !CopyNew(path, aside, error) : !WriteNew(aside, *original.file, error))
        return false;
    if (original.log && !original.log->empty() && !WriteNew(aside + "-wal", *original.log, error)) {
        ::unlink(aside.c_str());  // half a copy (the file without its log) would mislead as much
        return false;
    }
    SyncFolderOf(aside);
    Step("kept aside");

    const std::string recovering = RecoveringName(path);
    RemoveWithLog(recovering);
    {
        std::unique_ptr<PrefsFile> file = PrefsFile::Open(recovering, error);
        if (!file || !file->Write(entries, true, error)) {
            file.reset();
            RemoveWithLog(recovering);
            return false;
        }
    }  // closing folds the log into the file
    std::error_code code;
    if (fs::exists(recovering + "-wal", code) || !SyncPath(recovering, O_RDONLY)) {
        error = "the recovered settings could not be made durable";
        RemoveWithLog(recovering);
        return false;
    }
    Step("recovered written");
    fs::rename(recovering, RecoveredName(path), code);
    if (code) {
        error = code.message();
        RemoveWithLog(recovering);
        return false;
    }
    SyncFolderOf(path);
    Step("recovered complete");
    return SwapIn(RecoveredName(path), path, error);
}
