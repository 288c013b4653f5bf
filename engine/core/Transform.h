#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a game object, local to its parent. World values are derived on
// demand from the parent chain. Axes: +Y up, forward is -Z, right is +X (right-handed).
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, -1.0f); }
    glm::vec3 right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
    void SetForward(const glm::vec3& direction);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& offset, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    // Turns so that forward points at the target, keeping worldUp as up where it can.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // Quaternion that turns forward (-Z) to direction with the given up; identity for a zero direction.
    static glm::quat LookRotation(const glm::vec3& direction,
                                  const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
    static glm::quat Euler(const glm::vec3& degrees);

private:
    GameObject* owner_;
};
