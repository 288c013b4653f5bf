#pragma once

#include <memory>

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

private:
    static std::shared_ptr<const CollisionMesh> ObstacleMesh(const Mesh& mesh);
    static void BuildGround(GameObject* world);
    static void BuildAirfield(GameObject* world);
    static void BuildLights(MainGameParts& parts, GameObject* world);
    static const Mesh& RunwayLights();
};
