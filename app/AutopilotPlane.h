#pragma once
#include <optional>

struct GameData;

// The plane the autopilot flies a level with: the one asked for; else the stored plane when the level
// accepts it; else an owned plane of the level's type; else the first plane of that type.
int ChoosePlaneForLevel(const GameData& data, int level, std::optional<int> requested);

// Whether the level lets that plane fly it: a Normal level takes every plane but the helicopters (the
// menu's level selection offers no helicopter for one), any other level only planes of its type.
bool LevelAllowsPlane(const GameData& data, int level, int plane);
