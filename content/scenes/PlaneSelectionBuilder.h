#pragma once

class GameObject;
struct GarageParts;

// The plane selection panel: the plane buttons on 4 pages of three with their lock marks, the paging
// arrows, the stats card with its three bars, the start button, the lock panel with the price, buy and
// trial, the question asked before a purchase, the not-enough-coins notice, and back.
class PlaneSelectionBuilder {
public:
    static void Build(GarageParts& parts);

private:
    static void BuildPlaneButton(GarageParts& parts, GameObject* page, int index);
    static void BuildStats(GarageParts& parts, GameObject* panel);
    static void BuildEnoughCoins(GarageParts& parts);
    static void BuildBuyQuestion(GarageParts& parts);
};
