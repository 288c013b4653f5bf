#pragma once
#include <optional>

#include <glm/glm.hpp>

class JsonField;

// A cut-scene camera: where it stands, what it looks at, its lens, and optionally a slow move to
// another point while it is shown. {"position": [...], "lookAt": [...], "fieldOfView": 45,
// "moveTo": [...], "moveSeconds": 6}
struct CameraShot {
    glm::vec3 position{0.0f};
    glm::vec3 lookAt{0.0f};
    float fieldOfView = 50.0f;
    std::optional<glm::vec3> moveTo;
    float moveSeconds = 0.0f;
    // An opening-tour camera the player may turn with a finger drag (it aims at `lookAt` until then).
    bool fingerTurn = false;

    // `tourShot`: a camera of a level's opening tour, which may also be finger-turned.
    static CameraShot Read(const JsonField& field, bool tourShot = false);
};
