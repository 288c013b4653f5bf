#pragma once

struct GameData;
class Settings;

// The settings component with its two panels, the sound and music bars and the coin store, on a
// canvas of their own that survives every scene load (the menu takes the panels over when it is
// created). Made by the first scene that is built; later scenes find it alive.
class SettingsPanelsBuilder {
public:
    // The bars' fills as built: the volumes of a first run.
    static constexpr float kFirstRunSoundVolume = 1.0f;
    static constexpr float kFirstRunMusicVolume = 0.7f;

    static Settings* Build(const GameData& data);
};
