/*
 * Loads the designers' files from one folder into a single GameData, reading each file whole and
 * handing its text to that file's own parser. Any DataError passes straight through Load, so the
 * caller gets a complete set or none.
 */
#include "content/data/GameData.h"

#include "content/data/DataError.h"
#include "content/data/EconomyFile.h"
#include "content/data/EffectsFile.h"
#include "content/data/LevelsFile.h"
#include "content/data/PlanesFile.h"
#include "content/data/PublisherLinksFile.h"
#include "content/data/UiThemeFile.h"
#include "content/data/WorldItemsFile.h"
#include "engine/platform/BoundedJson.h"

std::filesystem::path GameData::DefaultFolder() {
    return std::filesystem::path(H24_CONTENT_DIR) / "data";
}

std::string GameData::ReadFile(const std::filesystem::path& folder, const std::string& name) {
    std::string problem;
    std::optional<std::string> text = BoundedJson::ReadFile(folder / name, problem);
    if (!text) throw DataError(name, "", "can't be read from " + (folder / name).string() + ": " + problem);
    // The move hands the text on without the copy that returning *text would make.
    return std::move(*text);
}

GameData GameData::Load(const std::filesystem::path& folder) {
    GameData data;
    data.texts = GameTexts::Parse(ReadFile(folder, GameTexts::kName));
    data.planes = PlanesFile::Parse(ReadFile(folder, PlanesFile::kName));
    // Texts and planes must be parsed before this line: the levels' text ids and plane types are
    // checked against them.
    data.levels = LevelsFile::Parse(ReadFile(folder, LevelsFile::kName), &data.texts, &data.planes);
    data.effects = EffectsFile::Parse(ReadFile(folder, EffectsFile::kName));
    data.worldItems = WorldItemsFile::Parse(ReadFile(folder, WorldItemsFile::kName));
    data.theme = UiThemeFile::Parse(ReadFile(folder, UiThemeFile::kName));
    UiThemeFile::Show(data.theme);  // the builders read the look through UiTheme
    data.publisherLinks = PublisherLinksFile::Parse(ReadFile(folder, PublisherLinksFile::kName));
    data.economy = EconomyFile::Parse(ReadFile(folder, EconomyFile::kName));
    return data;
}
