#pragma once
#include <filesystem>
#include <memory>

#include "content/scenes/SceneDrawing.h"

class Runtime;
struct GameData;

// Registers the game's scenes with the runtime: "Splash" (the first), "Garage" (the hangar menu) and
// "MainGame", built from the content data, and the
// templates its objects make at run time. Without data it loads the shipped data first, which throws a
// DataError naming the file and the place when the data is bad: the game must not start on it.
void RegisterGameScenes(Runtime& runtime);
void RegisterGameScenes(Runtime& runtime, const std::filesystem::path& dataFolder);
void RegisterGameScenes(Runtime& runtime, std::shared_ptr<const GameData> data,
                        SceneDrawing drawing = SceneDrawing::Drawn);

// Has worker threads build the models the scenes will ask for, so the first scene build finds them made:
// on a phone the window opens meanwhile. PrebuildModels starts at once on what needs no game data (the
// world, the props, the collision trees, the music every scene starts with), on the cores this process
// may use less the main thread's, at most three; scenes that are never drawn need none of the world's
// draw-only meshes. PrebuildPlaneModels adds every plane in its colours on one more worker once the
// data is read.
void PrebuildModels(SceneDrawing drawing);
void PrebuildPlaneModels(const GameData& data);
