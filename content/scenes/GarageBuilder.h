#pragma once

class Runtime;
struct GameData;
struct GarageParts;

// Builds the hangar menu scene "Garage" from the content data: the players and services, the hangar
// with the planes on their stand and the menu's turning views, and the menu's interface (main menu,
// level selection, plane selection, the reward, settings, store, rating and quit panels, the loading
// cover). Everything is made inside one build scope, so every reference is wired before anything wakes.
class GarageBuilder {
public:
    static void Build(Runtime& runtime, const GameData& data);

    // The panels around the core loop, each a full-screen node under the menu's canvas, hidden at first,
    // named as the menu knows them and filled by its own builder: the daily reward, the achievements,
    // the rating and the quit panel. (The settings and store panels are the settings component's.)
    static void BuildMetaPanelRoots(GarageParts& parts);

private:
    static void BuildMainMenu(GarageParts& parts);
    static void BuildExternalLink(GarageParts& parts);
    static void BuildLoadingPanel(GarageParts& parts);
};
