#pragma once
#include <string_view>

#include "content/data/EconomyData.h"

// Reads economy.json: the ten achievement rewards, the daily reward's waiting period and the coin
// store's video amount. Bad data throws a DataError.
class EconomyFile {
public:
    static constexpr const char* kName = "economy.json";
    static constexpr int kAchievements = 10;

    static EconomyData Parse(std::string_view text);
};
