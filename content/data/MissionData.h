#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/data/Pose.h"
#include "content/data/PropData.h"

class JsonField;

// Something that flies round a point in the sky, nose along its circle: an enemy jet, the celebrity.
// {"center": [x, y, z], "radius": 400, "speed": 45} (metres and metres per second; a negative speed
// turns the other way).
struct CirclingFlight {
    glm::vec3 center{0.0f};
    float radius = 400.0f;
    float speed = 40.0f;

    // Its keys only; the caller checks the object holds no others.
    static CirclingFlight Read(const JsonField& field);
};

// How a level ends when its checkpoint chain leads to a mission instead of ending it: the mission
// object is what the chain's last checkpoint shows, and the mission completes the level.
enum class MissionFinale { None, Fuel, Coins, Intel, Celebrity, EnemyJets };

// The missions of a level that complete it, as levels.json describes them under
// "missionObjects".
struct MissionData {
    // A tanker in the sky trailing a refuelling volume behind it.
    struct Tanker {
        Pose pose;                             // the tanker; the volume trails behind its tail
        glm::vec3 size{90.0f, 70.0f, 520.0f};  // the refuelling volume, metres (width, height, depth)
    };
    std::optional<Tanker> fuelFiller;
    std::vector<glm::vec3> coins;  // shown when the chain is done; the 12th taken ends the level

    // Two groups of items made behind the loading panel when the level opens: the coins first (they
    // count with the placed ones) and the props second.
    struct SpawnItems {
        std::vector<glm::vec3> coins;
        std::vector<PropData> props;
    };
    std::optional<SpawnItems> spawnItems;

    std::optional<glm::vec3> intelTarget;  // a radar post on the ground
    struct Celebrity {
        CirclingFlight flight;
        std::string look = "PrivateJet";  // a plane look of the model catalogue
    };
    std::optional<Celebrity> celebrity;
    std::vector<CirclingFlight> enemyJets;  // the chain, in the order they are met

    int CoinCount() const {
        return static_cast<int>(coins.size() + (spawnItems ? spawnItems->coins.size() : 0));
    }
};
