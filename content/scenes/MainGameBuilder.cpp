#include "content/scenes/MainGameBuilder.h"

#include <algorithm>

#include "content/data/GameData.h"
#include "content/scenes/HudBuilder.h"
#include "content/scenes/LevelBuilder.h"
#include "content/scenes/MainGameParts.h"
#include "content/scenes/MainGameScene.h"
#include "content/scenes/PanelsBuilder.h"
#include "content/scenes/PlaneBuilder.h"
#include "content/scenes/RewardPayers.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/ServicesBuilder.h"
#include "content/scenes/WorldBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/rig/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/store/Prefs.h"
#include "game/flight/GameManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/presentation/ChaseCameraFit.h"
#include "game/presentation/PlaceAtPlayerOnShow.h"

namespace {

void BuildCameras(MainGameParts& parts) {
    GameManager& game = *parts.game;
    GameObject* eye = SceneObjects::Eye("MainCamera", nullptr);
    eye->tag = "MainCamera";
    eye->GetComponent<CameraBrain>()->blendTime = 0.6f;
    game.realMainCam = eye->GetComponent<Camera>();

    GameObject* chase = SceneObjects::Empty("FreeLookCamera", nullptr);
    auto* freeLook = chase->AddComponent<FreeLookCamera>();
    freeLook->priority = 10;
    freeLook->followDamping = 0.12f;
    freeLook->recenterAfter = 2.5f;
    freeLook->groundClearance = 3.0f;  // behind a plane low over a hill, or its wreck, not inside the hill
    auto* fit = chase->AddComponent<ChaseCameraFit>();
    for (const PlaneData& plane : parts.data.planes)
        fit->orbits.push_back({plane.camera.distance, plane.camera.height});
    game.mainCam = freeLook;

    // The celebration over the plane when the end cut-scene begins.
    GameObject* sparkles = SceneObjects::Empty("EndingParticles", nullptr, false);
    sparkles->AddComponent<PlaceAtPlayerOnShow>();
    auto* burst = sparkles->AddComponent<ParticleSystem>();
    parts.data.effects.Particles(EffectsFile::kEndingSparkles).ApplyTo(*burst);
    game.endingParticles = sparkles;
}

// Until the level puts it on its spawn point, each plane waits where the level about to be flown
// starts, so the chase camera frames that place from the first frame.
void PlaceOnStoredLevel(MainGameParts& parts) {
    const int count = static_cast<int>(parts.data.levels.size());
    // A stored level outside the list is pulled to its nearest end: with 24 levels, 30 becomes 23
    // and -1 becomes 0. The list must not be empty, since clamp needs its upper bound to be no
    // less than its lower.
    const int level = std::clamp(Prefs::GetInt(PrefKeys::LevelSelected), 0, count - 1);
    const Pose& spawn = parts.data.levels[static_cast<size_t>(level)].spwanPoint;
    // Every plane is moved, whichever one will be flown; empty slots are skipped.
    for (const Ref<GameObject>& plane : parts.game->player)
        if (plane) plane->transform.SetPositionAndRotation(spawn.position, Transform::Euler(spawn.rotation));
}

}  // namespace

void MainGameBuilder::Build(Runtime& runtime, const GameData& data, SceneDrawing drawing) {
    Runtime::BuildScope scope(runtime);
    MainGameParts parts(data);
    parts.drawing = drawing;
    parts.handle = SceneObjects::Empty("MainGameScene", nullptr)->AddComponent<MainGameScene>();

    RewardPayers::RegisterMainGame(ServicesBuilder::Build(parts.data));
    GameObject* host = SceneObjects::Empty("GameManager", nullptr);
    parts.game = host->AddComponent<GameManager>();
    parts.handle->game = parts.game;
    parts.game->setSceneSky = [](const SkyDescription& sky) {
        Runtime::Current().Get<RenderSystem>().SetSky(sky);
    };
    // Thin enough haze that the next checkpoint, up to a kilometre and a half away, shows through it.
    parts.game->daySkybox.fogDensity = SkyDescription::FogDensityForDistance(3200.0f);
    parts.game->nightSkybox.fogDensity = SkyDescription::FogDensityForDistance(2400.0f);

    WorldBuilder::Build(parts);
    BuildCameras(parts);
    HudBuilder::Build(parts);
    PanelsBuilder::Build(parts);
    PlaneBuilder::Build(parts);
    LevelBuilder::Build(parts);
    PlaceOnStoredLevel(parts);
    WorldBuilder::HandOverBigModels(parts);
}
