#include "app/AutopilotMissions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiImage.h"
#include "game/flight/AI_Jet.h"
#include "game/flight/CelebrityDistanceChecker.h"
#include "game/flight/CoinCollection.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/FuelFiller.h"
#include "game/flight/GameManager.h"
#include "game/flight/GetIntelDistanceChecker.h"
#include "game/flight/LevelManager.h"

namespace {

template <class T>
T* ShownIn(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (auto* c = root->GetComponent<T>(); c && root->activeInHierarchy()) return c;
    for (GameObject* child : root->Children())
        if (T* found = ShownIn<T>(child)) return found;
    return nullptr;
}

// A point ahead on the circle of `radius` round `center`, turning anticlockwise seen from above: aiming
// at it keeps the plane going round.
glm::vec3 Orbit(glm::vec3 center, glm::vec3 position, float radius, float height) {
    glm::vec2 out{position.x - center.x, position.z - center.z};
    if (glm::length(out) < 1.0f) out = {1.0f, 0.0f};
    const float angle = std::atan2(out.y, out.x) - glm::radians(35.0f);
    return {center.x + std::cos(angle) * radius, height, center.z + std::sin(angle) * radius};
}

std::optional<AutopilotMissions::Aim> FuelAim(FuelFiller& filler, glm::vec3 position) {
    const Transform& volume = filler.transform();
    const glm::vec3 size = filler.gameObject()->GetComponent<BoxCollider>()->size;
    // In the volume's own frame: z grows toward its far end, away from the tanker.
    const glm::vec3 local = glm::inverse(volume.rotation()) * (position - volume.position());
    const glm::vec3 ahead = volume.rotation() * glm::vec3(0.0f, 0.0f, -1.0f);  // toward the tanker
    const bool inside = std::abs(local.x) < size.x * 0.5f && std::abs(local.y) < size.y * 0.5f &&
                        std::abs(local.z) < size.z * 0.5f;
    AutopilotMissions::Aim aim;
    if (inside) {
        aim.point = volume.position() + ahead * (size.z * 0.5f + 200.0f);
        aim.throttle = 0.35f;  // slow, to stay in long enough
        return aim;
    }
    const bool lined =
        local.z > size.z * 0.5f && std::abs(local.x) < size.x * 0.4f && std::abs(local.y) < size.y * 0.4f;
    const float back = lined ? 0.0f : size.z * 0.5f + 500.0f;
    aim.point = volume.position() - ahead * back;
    return aim;
}

}  // namespace

std::optional<AutopilotMissions::Aim> AutopilotMissions::Find(GameManager& game, glm::vec3 position,
                                                              glm::vec3 forward) {
    if (!game.currentLevel) return std::nullopt;
    GameObject* level = game.currentLevel->gameObject();
    if (FuelFiller* filler = ShownIn<FuelFiller>(level); filler && !filler->isLevelCompleted)
        return FuelAim(*filler, position);
    if (auto* intel = ShownIn<GetIntelDistanceChecker>(level)) {
        const glm::vec3 post = intel->transform().position();
        return Aim{Orbit(post, position, 950.0f, post.y + 380.0f), std::nullopt};
    }
    if (auto* celebrity = ShownIn<CelebrityDistanceChecker>(level)) {
        const glm::vec3 them = celebrity->transform().position();
        const glm::vec3 center = celebrity->gameObject()->parent()->transform.position();
        const float toThem = glm::distance(position, them);
        if (toThem > 1300.0f) return Aim{them, std::nullopt};
        return Aim{Orbit(center, position, 650.0f, them.y + 60.0f), std::nullopt};
    }
    if (auto* jet = ShownIn<AI_Jet>(level); jet && !jet->exploded()) {
        // Round the jet's own circle, wider and a little higher: always within launch range, never
        // in its way.
        const glm::vec3 at = jet->transform().position();
        const glm::vec3 center = jet->gameObject()->parent()->transform.position();
        const float radius = glm::distance(glm::vec2(at.x, at.z), glm::vec2(center.x, center.z));
        return Aim{Orbit(center, position, radius + 650.0f, at.y + 120.0f), std::nullopt};
    }
    // The coins: the nearest one left ahead of the nose (one abeam or behind is left for later, as
    // the plane would only circle round it), spawned ones included.
    float best = std::numeric_limits<float>::max();
    std::optional<Aim> coinAim;
    for (CoinCollection* coin : FindObjectsOfType<CoinCollection>()) {
        const glm::vec3 at = coin->transform().position();
        const glm::vec3 to = at - position;
        const float d = glm::length(to);
        const float ahead = d > 1.0f ? glm::dot(to / d, forward) : 1.0f;
        const float cost = d * (1.0f + 3.0f * (1.0f - ahead));
        if (cost < best) {
            best = cost;
            coinAim = Aim{at, std::nullopt};
        }
    }
    return coinAim;
}

bool AutopilotMissions::LaunchButtonReady(GameManager& game) {
    GameObject* button = game.rocketLaunchButton.get();
    if (!button || !button->activeInHierarchy()) return false;
    auto* image = button->GetComponent<UiImage>();
    return image && image->enabled();
}

bool AutopilotMissions::ObstacleAhead(glm::vec3 position, glm::vec3 velocity, float seconds,
                                      float clearWithin) {
    const float speed = glm::length(velocity);
    if (speed < 5.0f) return false;
    // Only what stands between the plane and where it is going: a low checkpoint over the ground is
    // reached, not climbed away from.
    const float reach = std::min(speed * seconds, clearWithin);
    if (reach < 20.0f) return false;
    return Physics::Raycast(position, velocity / speed, reach, nullptr,
                            1u << ExplosionManager::kObstacleLayer);
}

int AutopilotMissions::CoinsCounted(GameManager& game) {
    return game.currentLevel ? game.currentLevel->coinCounter : 0;
}
