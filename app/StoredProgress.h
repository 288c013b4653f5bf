#pragma once

struct GameData;

// Every stored progress key must hold a value the game can play from: a damaged file, an older build or
// a hand edit can leave one out of its range (no level left to press, a calendar day that pays nothing).
// At start, each such value is replaced by the nearest valid one, with one log line.
class StoredProgress {
public:
    static void Repair(const GameData& data);
};
