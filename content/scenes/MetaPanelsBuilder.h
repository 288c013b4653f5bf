#pragma once
#include <functional>

struct GameData;
class GameObject;

// The hangar menu's panels around the core loop, built into the menu's own (hidden, full-screen) panel
// roots in one call: the daily reward, the achievements, the rating and the quit panel. The settings
// and coin store panels are not among them: they belong to the settings component, which survives
// scene loads and hands them to the menu when it is created.
class MetaPanelsBuilder {
public:
    struct Roots {
        GameObject* dailyReward = nullptr;
        GameObject* achievements = nullptr;
        GameObject* achievementsButton = nullptr;  // the menu's button that opens them; gets their shine
        GameObject* rateUs = nullptr;
        GameObject* quit = nullptr;
    };
    // What the menu does on the panels' own buttons.
    struct Actions {
        std::function<void()> closeDailyReward;
        std::function<void()> closeAchievements;
        std::function<void()> quit;
        std::function<void()> stay;
    };

    static void Build(const Roots& roots, const Actions& actions, const GameData& data);
};
