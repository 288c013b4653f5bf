#pragma once

class Runtime;
struct GameData;

// Builds the first scene, "Splash": the players and services (the ads manager is made here and lives on
// from then), a title over the hangar's colours, the loading indicator with the rotating loading texts,
// the tap button, and the loading panel shown after the tap.
class SplashBuilder {
public:
    static void Build(Runtime& runtime, const GameData& data);
};
