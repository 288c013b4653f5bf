#pragma once
#include <string>

class GameObject;
class LevelManager;
struct EffectsFile;
struct LevelData;
struct MainGameParts;

// The missions of a level that complete it (the tanker's refuelling volume, the coins, the spawned item
// groups, the intel post, the celebrity and the enemy jet chain), and the effects they share with the
// planes: explosions and the homing missile's template.
class MissionBuilder {
public:
    static constexpr const char* kMissileTemplate = "HomingMissile";

    // The object the chain's last checkpoint shows when the level ends through a mission (hidden until
    // then), or null when the chain ends the level itself.
    static GameObject* Build(MainGameParts& parts, const LevelData& data, LevelManager& level,
                             GameObject* levelObject, int index);
    // A fireball with smoke from the effects file's recipes, `scale` times their size, hidden; it plays
    // each time it is shown.
    static GameObject* Explosion(const EffectsFile& effects, const std::string& name, GameObject* parent,
                                 float scale);
    static void RegisterMissileTemplate(const EffectsFile& effects);

private:
    static void BuildTanker(MainGameParts& parts, const LevelData& data, GameObject* mission);
    static void BuildIntelPost(MainGameParts& parts, const LevelData& data, LevelManager& level,
                               GameObject* mission);
    static void BuildCelebrity(MainGameParts& parts, const LevelData& data, LevelManager& level,
                               GameObject* mission);
    static void BuildJetChain(MainGameParts& parts, const LevelData& data, GameObject* mission);
    static void BuildSpawnItems(MainGameParts& parts, const LevelData& data, GameObject* levelObject,
                                int index);
};
