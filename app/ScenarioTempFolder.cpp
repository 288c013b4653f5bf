#include "app/ScenarioTempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

std::unique_ptr<ScenarioTempFolder> ScenarioTempFolder::Make(std::string* error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "hangar24-scenario-XXXXXX").string();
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
