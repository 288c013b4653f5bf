#pragma once
#include <vector>

#include <glm/glm.hpp>

class Animator;
class GameObject;
class VirtualCamera;
struct MainGameParts;
struct ModelParts;
struct PlaneData;

// The planes of the game scene, one of each per plane index: the flyable plane (rigid body, hull,
// tuned flight controller, the game's per-plane components, engine sound, tag "Player"), its
// checkpoint-gameplay copy (the drop and spray views with their end buttons, the cargo box on its
// parachute, the water spray) and, when the demo level has a demo flight, its demo copy with the
// tweens "Move" and "Rotate".
class PlaneBuilder {
public:
    static void Build(MainGameParts& parts);

    // How far the gameplay copy's cargo box falls: the drop's gameplay position is this high above the
    // drop zone.
    static constexpr float kDropFall = 60.0f;

private:
    static GameObject* BuildPlayer(MainGameParts& parts, int index, const PlaneData& plane,
                                   const ModelParts& model);
    static void BuildViews(MainGameParts& parts, GameObject* plane, const PlaneData& data, float span);
    static GameObject* BuildGameplayCopy(MainGameParts& parts, int index, const ModelParts& model);
    static void ShowcaseModel(GameObject* plane, const ModelParts& model, bool isFlying);
    static void BuildParkedPlanes(MainGameParts& parts);
    static GameObject* BuildDemoCopy(MainGameParts& parts, int index, const ModelParts& model);
    static GameObject* EndingCutscene(GameObject* plane, VirtualCamera** camera);
};
