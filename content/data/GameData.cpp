#include "content/data/GameData.h"

#include <fstream>
#include <sstream>

#include "content/data/DataError.h"
#include "content/data/EffectsFile.h"
#include "content/data/LevelsFile.h"
#include "content/data/PlanesFile.h"
#include "content/data/PublisherLinksFile.h"

std::filesystem::path GameData::DefaultFolder() {
    return std::filesystem::path(H24_CONTENT_DIR) / "data";
}

std::string GameData::ReadFile(const std::filesystem::path& folder, const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) throw DataError(name, "", "can't be read from " + (folder / name).string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

GameData GameData::Load(const std::filesystem::path& folder) {
    GameData data;
    data.texts = GameTexts::Parse(ReadFile(folder, GameTexts::kName));
    data.planes = PlanesFile::Parse(ReadFile(folder, PlanesFile::kName));
    data.levels = LevelsFile::Parse(ReadFile(folder, LevelsFile::kName), &data.texts, &data.planes);
    data.effects = EffectsFile::Parse(ReadFile(folder, EffectsFile::kName));
    data.publisherLinks = PublisherLinksFile::Parse(ReadFile(folder, PublisherLinksFile::kName));
    return data;
}
