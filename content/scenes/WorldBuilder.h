#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "content/scenes/SceneDrawing.h"

class GameObject;
struct CollisionMesh;
struct MainGameParts;
struct Mesh;

// The world every level is flown in: the terrain with its ground collider, the lakes, the airfield
// with solid runway, tower and hangar, the town, the woods, the clouds, and the day and night lights
// (at night the runway's edge lights glow).
class WorldBuilder {
public:
    // Places the world's objects. Its big models (the ground, the lakes, the town, the woods, the clouds)
    // are handed to their objects by HandOverBigModels once the rest of the scene is placed, so the scene
    // builds while the loading workers finish them.
    static void Build(MainGameParts& parts);
    static void HandOverBigModels(MainGameParts& parts);
    // The town's and the woods' collision trees, a job per piece for the loading workers (thread-safe),
    // so they start as soon as their mesh is made and build side by side.
    static std::vector<std::function<void()>> ObstaclePreparations();
    // The world's meshes that only show (nothing collides with them), which a scene never drawn skips.
    static bool IsDrawnOnly(std::string_view mesh);

private:
    static constexpr size_t kPiecesAcross = 4;  // the town's and the woods' collision, in 4 by 4 pieces

    static const std::vector<std::shared_ptr<const CollisionMesh>>& ObstaclePieces(const Mesh& mesh);
    // An object showing one of the draw-only meshes; without it in a scene that is never drawn.
    static GameObject* Scenery(MainGameParts& parts, const char* name, GameObject* parent, const char* mesh);
    // An object showing the mesh of its name that planes crash into (a collider per piece of it).
    static GameObject* SolidScenery(MainGameParts& parts, const char* name, GameObject* parent);
    static void BuildGround(MainGameParts& parts, GameObject* world);
    static void BuildAirfield(GameObject* world);
    static void BuildLights(MainGameParts& parts, GameObject* world);
    static const Mesh& RunwayLights();
};
