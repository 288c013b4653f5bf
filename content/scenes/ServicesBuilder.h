#pragma once

struct GameData;

// The players and services every scene has: the sound-effect and music players with their synthesised
// clips, the reward pop-up, and the ads manager with its panels, made only when none lives yet (it
// survives every scene load).
class ServicesBuilder {
public:
    static void Build(const GameData& data);

private:
    static void BuildSoundPlayers();
    static void BuildPopUp();
    static void BuildAdsManager(const GameData& data);
};
