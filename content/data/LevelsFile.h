#pragma once
#include <string_view>
#include <vector>

#include "content/data/LevelData.h"
#include "content/data/PlaneData.h"

class GameTexts;

// Reads levels.json: exactly LevelRange::kCount levels in level-index order. Bad data throws a DataError
// naming the JSON path. Given the texts and the planes, it also checks what the levels refer to: every text
// id exists, every required plane type can be flown, and the first plane can fly the first level.
class LevelsFile {
public:
    static constexpr const char* kName = "levels.json";

    static std::vector<LevelData> Parse(std::string_view text, const GameTexts* texts = nullptr,
                                        const std::vector<PlaneData>* planes = nullptr);
};
