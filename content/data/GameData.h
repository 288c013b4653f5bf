#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/data/EconomyData.h"
#include "content/data/EffectsFile.h"
#include "content/data/GameTexts.h"
#include "content/data/LevelData.h"
#include "content/data/PlaneData.h"
#include "content/data/UiThemeFile.h"
#include "content/data/WorldItemsFile.h"
#include "game/ads/AdsManager.h"

// Everything the designers own, read from the content data folder: planes, levels, texts, the
// particle effects, the world items, the interface's look, the publishers' links and the coin amounts around
// the levels. Load throws a DataError for the first problem found (a file missing or unreadable, bad JSON, a
// value of the wrong shape, a reference to nothing), and the game refuses to start on it.
struct GameData {
    std::vector<PlaneData> planes;
    std::vector<LevelData> levels;
    GameTexts texts;
    EffectsFile effects;
    WorldItemsFile worldItems;
    UiThemeFile theme;
    std::map<std::string, AdsManager::PublisherLinks> publisherLinks;
    EconomyData economy;

    static GameData Load(const std::filesystem::path& folder);
    // The shipped data folder (content/data of this build's source tree).
    static std::filesystem::path DefaultFolder();
    // Reads a whole file; a missing or unreadable one throws a DataError naming it.
    static std::string ReadFile(const std::filesystem::path& folder, const std::string& name);
};
