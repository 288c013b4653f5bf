#pragma once

// The game's 24 levels, by index 0 to 23: the same in both scenes, the stored keys and the command line.
namespace LevelRange {
inline constexpr int kCount = 24;
inline constexpr int kLast = kCount - 1;
}  // namespace LevelRange
