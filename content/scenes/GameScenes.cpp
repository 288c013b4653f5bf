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

// The two groups of world items the scene's item loader makes (a few low clouds over the airfield and
// a row of trees beside the runway), placed where world_items.json has them.
GameObject* MakeWorldItems(GameObject* parent, const char* name, const std::vector<PropData>& items) {
    GameObject* group = SceneObjects::Empty(name, parent);
    for (const PropData& item : items) {
        GameObject* placed =
            SceneObjects::MeshObject(item.model.c_str(), group, ModelCatalog::Shared().Get(item.model));
        placed->transform.localPosition = item.pose.position;
        placed->transform.localRotation = Transform::Euler(item.pose.rotation);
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
    runtime.RegisterTemplate("WorldItems", [data](GameObject* parent) {
        return MakeWorldItems(parent, "LowClouds", data->worldItems.lowClouds);
    });
    runtime.RegisterTemplate("WorldItems2", [data](GameObject* parent) {
        return MakeWorldItems(parent, "RunwayTrees", data->worldItems.runwayTrees);
    });
}
