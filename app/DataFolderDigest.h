#pragma once
#include <filesystem>
#include <string>

// A digest of every file of the game data (names and contents, in name order), so a replay can say
// when it plays on other data than its recording did.
std::string DataFolderDigest(const std::filesystem::path& folder);
