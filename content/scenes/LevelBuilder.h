#pragma once
#include <vector>

#include <glm/glm.hpp>

class GameObject;
class LevelManager;
class ParticleSystem;
class StartingCutsceneManager;
struct CheckPointData;
struct CutsceneData;
struct LevelData;
struct MainGameParts;

// The 24 level objects, hidden until the game shows the one flown: each with its LevelManager, its
// required plane type, spawn points, cut-scenes, mission objects (drop zone, fires, capture target and
// camera) and its checkpoint chain. A checkpoint is a trigger box with a minimap marker and four
// children: the visible ring (its child 1 the waypoint indicator), the "ColliderMiss" volume beyond it,
// the rewind spawn point before it, and the "CollisionMiss2" volume between the ring and the miss volume.
class LevelBuilder {
public:
    static void Build(MainGameParts& parts);

    // The miss volumes: a wall beyond the ring that a plane flying past the checkpoint crosses, and a
    // second one nearer the ring that a plane turning back crosses.
    static constexpr float kMissDistance = 80.0f;
    static constexpr float kTurnBackDistance = 35.0f;
    static constexpr float kRewindDistance = 250.0f;

private:
    static GameObject* BuildLevel(MainGameParts& parts, int index);
    static std::vector<ParticleSystem*> BuildMissionObjects(MainGameParts& parts, const LevelData& data,
                                                            LevelManager& level, GameObject* object);
    static void BuildChain(MainGameParts& parts, const LevelData& data, LevelManager& level,
                           GameObject* object, const std::vector<ParticleSystem*>& fires);
    static GameObject* BuildCheckPoint(MainGameParts& parts, const LevelData& data, size_t index,
                                       GameObject* chain, GameObject* level, glm::vec3 from,
                                       const std::vector<ParticleSystem*>& fires);
    static GameObject* Cutscene(MainGameParts& parts, const char* name, GameObject* level,
                                const CutsceneData& data);
    // The opening tour's cameras under the level's "StartingCutscene" object, handed to its manager.
    static GameObject* Tour(MainGameParts& parts, const LevelData& data, GameObject* level,
                            StartingCutsceneManager& tour);
};
