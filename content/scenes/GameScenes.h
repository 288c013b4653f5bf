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

// Has worker threads build the models the scenes will ask for (the world, the props, every plane in its
// colours), so the first scene build finds them made: on a phone the window opens meanwhile.
// `threads` 0 builds nothing ahead; -1 takes the cores this process may use, less the main thread's, at
// most three. Scenes that are never drawn need none of the world's draw-only meshes.
void PrebuildGameModels(const GameData& data, int threads = -1, SceneDrawing drawing = SceneDrawing::Drawn);
