#include "content/data/WorldItemsFile.h"

#include "content/data/JsonField.h"

namespace {

// More than this many items in one group is a mistake in the file, not a look.
constexpr size_t kMostItemsInAGroup = 200;

std::vector<PropData> ReadGroup(const JsonField& field) {
    std::vector<PropData> items;
    for (const JsonField& item : field.Elements(1, kMostItemsInAGroup))
        items.push_back(PropData::Read(item));
    return items;
}

}  // namespace

WorldItemsFile WorldItemsFile::Parse(std::string_view text) {
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"lowClouds", "runwayTrees"});
    WorldItemsFile file;
    file.lowClouds = ReadGroup(root["lowClouds"]);
    file.runwayTrees = ReadGroup(root["runwayTrees"]);
    return file;
}
