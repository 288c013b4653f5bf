/*
 * Turns a camera pose into view and projection matrices and maps between world points and viewport
 * pixels. WorldToScreen goes through both matrices, while ScreenToRayDirection works backwards
 * from the field of view directly, so the two must keep the same angle clamp and the same flipped
 * y axis.
 */
#include "engine/render/RenderCamera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 RenderCamera::ViewMatrix() const {
    // For a unit quaternion the conjugate is the inverse, hence the normalize first.
    const glm::mat4 rotationInverse = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return rotationInverse * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 RenderCamera::ProjectionMatrix(float aspect) const {
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    const float fov = glm::radians(glm::clamp(verticalFovDegrees, 1.0f, 179.0f));
    const float nearZ = std::max(nearPlane, 1e-4f);
    // Keeps the far plane beyond the near one, so the depth range cannot collapse to zero.
    const float farZ = std::max(farPlane, nearZ * 1.001f);
    return glm::perspective(fov, safeAspect, nearZ, farZ);
}

std::optional<glm::vec3> RenderCamera::WorldToScreen(const glm::vec3& world,
                                                     const glm::vec2& viewportSize) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    // Forward is -Z, so zero or more is beside or behind the camera; this also keeps clip.w above
    // zero for the divide.
    if (view.z >= 0.0f) return std::nullopt;
    const glm::vec4 clip = ProjectionMatrix(viewportSize.x / std::max(viewportSize.y, 1.0f)) * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Pixel y grows downwards: an ndc y of 1 lands on row 0.
    return glm::vec3((ndc.x * 0.5f + 0.5f) * viewportSize.x, (0.5f - ndc.y * 0.5f) * viewportSize.y, -view.z);
}

glm::vec3 RenderCamera::ScreenToRayDirection(const glm::vec2& pixel, const glm::vec2& viewportSize) const {
    const float aspect = viewportSize.x / std::max(viewportSize.y, 1.0f);
    const float tanHalf = std::tan(glm::radians(glm::clamp(verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
    const float ndcX = pixel.x / std::max(viewportSize.x, 1.0f) * 2.0f - 1.0f;
    const float ndcY = 1.0f - pixel.y / std::max(viewportSize.y, 1.0f) * 2.0f;
    // The point seen through the pixel on a plane one unit ahead, in camera axes.
    const glm::vec3 local(ndcX * tanHalf * aspect, ndcY * tanHalf, -1.0f);
    return glm::normalize(rotation * local);
}

RenderCamera RenderCamera::LookAt(const glm::vec3& eye, const glm::vec3& target, float verticalFovDegrees) {
    RenderCamera camera;
    camera.position = eye;
    camera.verticalFovDegrees = verticalFovDegrees;
    glm::vec3 forward = target - eye;
    // With eye and target together there is no direction, so the default rotation stays.
    if (glm::length(forward) < 1e-6f) return camera;
    forward = glm::normalize(forward);
    const glm::vec3 up =
        std::abs(forward.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    camera.rotation = glm::quatLookAtRH(forward, up);
    return camera;
}
