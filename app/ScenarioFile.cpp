#include "app/ScenarioFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/ScenarioWords.h"

namespace fs = std::filesystem;

std::optional<std::string> ReadScenarioText(const std::string& path, std::string* error) {
    const std::string shown = ScenarioWords::Printable(path);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        *error = shown + ": can't read the scenario script (there is no such file)";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        *error = shown + ": is a folder, not a scenario script";
        return std::nullopt;
    }
    // Only a plain file: a FIFO would wait for a writer for ever, a device like /dev/zero never ends.
    if (!fs::is_regular_file(status)) {
        *error = shown + ": is not a regular file (a scenario script is a plain text file)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = shown + ": can't read the scenario script (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Read at most one byte past the limit, whatever size the file claims.
    std::string text(kLargestScenarioScript + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kLargestScenarioScript) {
        *error = shown + ": is larger than a scenario script may be (" +
                 std::to_string(kLargestScenarioScript / 1024) + " KiB)";
        return std::nullopt;
    }
    // A binary file would be echoed back as hundreds of lines of noise, terminal escapes and all.
    if (const auto at = ScenarioWords::FirstNonText(text)) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(*at), '\n');
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(text[*at]));
        *error = shown + ": is not a text file (the byte " + byte + " on line " + std::to_string(line) + ")";
        return std::nullopt;
    }
    return text;
}

ScenarioScript ReadScenarioFile(const std::string& path) {
    std::string error;
    auto text = ReadScenarioText(path, &error);
    if (!text) {
        ScenarioScript script;
        script.name = path;
        script.unreadable = true;
        script.errors.push_back(error);
        return script;
    }
    const fs::path folder = fs::path(path).parent_path();
    // An included file is named relative to the file that names it.
    auto readInclude = [folder](const std::string& from, const std::string& file, std::string* shownName,
                                std::string* why) -> std::optional<std::string> {
        const fs::path base = from.empty() ? folder : fs::path(from).parent_path();
        const fs::path named = fs::path(file).is_absolute() ? fs::path(file) : base / file;
        *shownName = named.lexically_normal().string();
        return ReadScenarioText(*shownName, why);
    };
    return ScenarioScript::Parse(*text, path, readInclude);
}
