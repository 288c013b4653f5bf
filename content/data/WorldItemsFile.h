#pragma once
#include <string_view>
#include <vector>

#include "content/data/PropData.h"

// Reads world_items.json: the two groups of world items the game scene's item loader places, each a
// list of models with their positions, so a designer moves a cloud or a tree without a build. Bad data
// throws a DataError naming the file and the path.
struct WorldItemsFile {
    static constexpr const char* kName = "world_items.json";

    std::vector<PropData> lowClouds;    // a few low clouds over the airfield
    std::vector<PropData> runwayTrees;  // a row of trees beside the runway

    static WorldItemsFile Parse(std::string_view text);
};
