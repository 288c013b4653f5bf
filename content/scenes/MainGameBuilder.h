#pragma once

#include "content/scenes/SceneDrawing.h"

class Runtime;
struct GameData;

// Builds the "MainGame" scene from the content data: the world, the cameras, the game's controller with
// the HUD, the level-end panels, the planes, the 24 levels and the players and services. Everything is
// made inside one build scope, so every reference is wired before anything wakes.
class MainGameBuilder {
public:
    static void Build(Runtime& runtime, const GameData& data, SceneDrawing drawing = SceneDrawing::Drawn);
};
