#include "content/scenes/GameScenes.h"

#include <algorithm>
#include <functional>

#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/GarageBuilder.h"
#include "content/scenes/MainGameBuilder.h"
#include "content/scenes/QuitSceneBuilder.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/SplashBuilder.h"
#include "content/scenes/WorldBuilder.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/UsableCores.h"

namespace {

// The two groups of world items the scene's item loader makes: a few low clouds over the airfield and
// a row of trees beside the runway.
GameObject* MakeClouds(GameObject* parent) {
    GameObject* group = SceneObjects::Empty("LowClouds", parent);
    const char* clouds[] = {"Cloud", "Cloud2", "Cloud3"};
    for (int i = 0; i < 6; ++i) {
        GameObject* cloud =
            SceneObjects::MeshObject(clouds[i % 3], group, ModelCatalog::Shared().Get(clouds[i % 3]));
        cloud->transform.localPosition = {-900.0f + 360.0f * static_cast<float>(i), 240.0f + 25.0f * (i % 3),
                                          -600.0f + 300.0f * static_cast<float>(i % 4)};
    }
    return group;
}

GameObject* MakeTrees(GameObject* parent) {
    GameObject* group = SceneObjects::Empty("RunwayTrees", parent);
    for (int i = 0; i < 14; ++i) {
        const char* kind = i % 2 ? "PineTree" : "RoundTree";
        GameObject* tree = SceneObjects::MeshObject(kind, group, ModelCatalog::Shared().Get(kind));
        tree->transform.localPosition = {-45.0f - 6.0f * (i % 3), 0.0f,
                                         -420.0f + 65.0f * static_cast<float>(i)};
    }
    return group;
}

}  // namespace

void PrebuildModels(SceneDrawing drawing) {
    std::vector<std::string> meshes = ModelCatalog::MeshNames();
    if (drawing == SceneDrawing::Never)
        std::erase_if(meshes, [](const std::string& name) { return WorldBuilder::IsDrawnOnly(name); });
    // One core stays with the main thread; more than three workers only queue for the same few models.
    // Counted from the cores this process may run on: more workers than cores take turns with the main
    // thread and delay the very models it waits for.
    std::vector<std::function<void()>> alsoAfterTheWorld = WorldBuilder::ObstaclePreparations();
    // Every scene's first frame starts the music: it is made by then.
    alsoAfterTheWorld.push_back([] { SoundRecipes::Get("menuMusic")->frameCount(); });
    ModelCatalog::Shared().Prebuild({}, std::clamp(UsableCores() - 1, 1, 3), std::move(alsoAfterTheWorld),
                                    meshes);
}

void PrebuildPlaneModels(const GameData& data) {
    std::vector<std::pair<std::string, PlaneColors>> planes;
    for (const PlaneData& plane : data.planes)
        planes.emplace_back(plane.model, plane.colors);
    ModelCatalog::Shared().Prebuild(planes, 1, {}, {});
}

void RegisterGameScenes(Runtime& runtime) {
    RegisterGameScenes(runtime, GameData::DefaultFolder());
}

void RegisterGameScenes(Runtime& runtime, const std::filesystem::path& dataFolder) {
    RegisterGameScenes(runtime, std::make_shared<const GameData>(GameData::Load(dataFolder)));
}

void RegisterGameScenes(Runtime& runtime, std::shared_ptr<const GameData> data, SceneDrawing drawing) {
    runtime.RegisterScene("Splash", [data](Runtime& rt) { SplashBuilder::Build(rt, *data); });
    runtime.RegisterScene("Garage", [data](Runtime& rt) { GarageBuilder::Build(rt, *data); });
    runtime.RegisterScene("MainGame",
                          [data, drawing](Runtime& rt) { MainGameBuilder::Build(rt, *data, drawing); });
    runtime.RegisterScene("QuitScene", QuitSceneBuilder::Build);
    runtime.RegisterTemplate("WorldItems", MakeClouds);
    runtime.RegisterTemplate("WorldItems2", MakeTrees);
}
