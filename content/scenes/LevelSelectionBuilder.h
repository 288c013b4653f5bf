#pragma once

class GameObject;
struct GarageParts;

// The level selection panel: 24 level cards on 8 pages of three, each showing its number and stars, or
// its padlock; the paging arrows, the typed mission text of the level in focus, back, and the button on
// to the plane panel once a level is picked.
class LevelSelectionBuilder {
public:
    static void Build(GarageParts& parts);

private:
    static void BuildLevelCard(GarageParts& parts, GameObject* page, int index);
};
