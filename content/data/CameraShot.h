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

    static CameraShot Read(const JsonField& field);
};
