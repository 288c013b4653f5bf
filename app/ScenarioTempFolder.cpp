#include "app/ScenarioTempFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Where the run's folder goes. Nothing in it outlives the run, so a memory-backed folder serves best:
// the settings store syncs to the disk each time it saves, which on a busy disk costs a run more than
// all its frames. An explicit TMPDIR still wins.
std::filesystem::path FolderBase() {
    const char* chosen = getenv("TMPDIR");
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    if ((!chosen || !*chosen) && std::filesystem::is_directory(memory, ec) &&
        access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : base;
}

}  // namespace

std::unique_ptr<ScenarioTempFolder> ScenarioTempFolder::Make(std::string* error) {
    std::string pattern = (FolderBase() / "hangar24-scenario-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        *error = pattern + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ScenarioTempFolder>(new ScenarioTempFolder(buffer.data()));
}

ScenarioTempFolder::~ScenarioTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
