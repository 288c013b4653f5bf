#pragma once
#include <optional>
#include <string>

struct GameData;

// The stored level and plane must name a level and a plane of this game, or the game scene has nothing
// to show and no way out. A value out of range (a damaged file, an older build) is replaced at start.
class StoredSelection {
public:
    // The error line for a --plane outside the game's planes, or empty when it is one of them.
    static std::string CheckPlaneOption(const GameData& data, std::optional<int> plane);
    // Replaces an out-of-range stored level or plane, one log line each.
    static void Repair(const GameData& data);
};
