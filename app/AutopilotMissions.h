#pragma once
#include <optional>

#include <glm/glm.hpp>

class GameManager;
class GameObject;

// What the autopilot does about the missions a checkpoint chain leads to, as a player would: it finds
// the shown mission of the level flown and says where to fly (into the tanker's volume and along it,
// to the next coin, round the intel post inside its band, round the celebrity, round the enemy jet),
// and presses the launch button once it shows.
class AutopilotMissions {
public:
    struct Aim {
        glm::vec3 point{0.0f};
        std::optional<float> throttle;  // a throttle the mission wants (slow inside the fuel volume)
    };

    // Null when no mission of the level is shown.
    static std::optional<Aim> Find(GameManager& game, glm::vec3 position, glm::vec3 forward);
    // True when the launch button shows and can be pressed (its images on).
    static bool LaunchButtonReady(GameManager& game);
    // Whether a crash lies ahead along the way the plane flies, within `seconds` of flight and nearer
    // than `clearWithin` metres.
    static bool ObstacleAhead(glm::vec3 position, glm::vec3 velocity, float seconds, float clearWithin);
    // The coins the level has counted.
    static int CoinsCounted(GameManager& game);
};
