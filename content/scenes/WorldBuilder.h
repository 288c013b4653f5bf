#pragma once

#include <memory>
#include <string_view>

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
    static void Build(MainGameParts& parts);
    // Builds the town's and the woods' collision trees ahead (thread-safe: for the loading workers).
    static void PrepareObstacles();
    // The world's meshes that only show (nothing collides with them), which a scene never drawn skips.
    static bool IsDrawnOnly(std::string_view mesh);

private:
    static std::shared_ptr<const CollisionMesh> ObstacleMesh(const Mesh& mesh);
    // An object showing one of the draw-only meshes; without its mesh in a scene that is never drawn.
    static GameObject* Scenery(const char* name, GameObject* parent, const char* mesh, SceneDrawing drawing);
    static void BuildGround(GameObject* world, SceneDrawing drawing);
    static void BuildAirfield(GameObject* world);
    static void BuildLights(MainGameParts& parts, GameObject* world);
    static const Mesh& RunwayLights();
};
