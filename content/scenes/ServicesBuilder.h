#pragma once

struct MainGameParts;

// The players and services every scene has: the sound-effect and music players with their synthesised
// clips, the reward pop-up, the settings with their panels and the ads manager with its panels, the
// last two made only when none lives yet (they survive every scene load).
class ServicesBuilder {
public:
    static void Build(MainGameParts& parts);

private:
    static void BuildSoundPlayers();
    static void BuildPopUp();
    static void BuildAdsManager(MainGameParts& parts);
};
