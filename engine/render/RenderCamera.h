#pragma once
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Where the frame is seen from. The rotation turns the camera's own axes into the world:
// forward is -Z, up is +Y, right is +X (the usual right-handed GL camera).
struct RenderCamera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 2000.0f;

    glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, -1.0f); }
    glm::vec3 Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // A world point on screen, in pixels from the top left of a viewport of `viewportSize` pixels;
    // z is the distance in front of the camera. Empty when the point is behind the camera.
    std::optional<glm::vec3> WorldToScreen(const glm::vec3& world, const glm::vec2& viewportSize) const;
    // The direction in the world through a pixel of the viewport (unit length).
    glm::vec3 ScreenToRayDirection(const glm::vec2& pixel, const glm::vec2& viewportSize) const;

    // Points the camera from `eye` at `target` with the world's +Y as up (or +Z when looking straight
    // up or down).
    static RenderCamera LookAt(const glm::vec3& eye, const glm::vec3& target,
                               float verticalFovDegrees = 60.0f);
};
