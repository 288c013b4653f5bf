#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

class GameObject;
class Transform;
class Collider;
class SceneRefs;
struct Collision;

// A piece of behaviour or data on one game object. The hooks are called by the runtime following the
// lifecycle rules of the engine (see Runtime.h); per-frame hooks only reach Behaviours.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    // Plain components count as always enabled; Behaviours have a flag of their own.
    virtual bool isEnabled() const { return true; }
    bool awoken() const { return awoken_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks a component does not override cost nothing after their first frame: the base
    // versions mark themselves idle and the runtime stops calling them. (An override must not call them.)
    virtual void FixedUpdate() { idleHooks_ |= kFixedUpdateIdle; }
    virtual void Update() { idleHooks_ |= kUpdateIdle; }
    virtual void LateUpdate() { idleHooks_ |= kLateUpdateIdle; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Adds the scene references this component holds, by field name (see SceneRefs). None by default.
    virtual void DeclareSceneRefs(SceneRefs& /*refs*/) const {}

    // The type name, for log lines.
    std::string TypeName() const;

    static constexpr uint8_t kFixedUpdateIdle = 1, kUpdateIdle = 2, kLateUpdateIdle = 4;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyHooksRun_ = false;
    bool enableNotified_ = false;  // OnEnable ran more recently than OnDisable
    uint8_t idleHooks_ = 0;
    bool objectActive_ =
        false;  // a copy of its object's activeInHierarchy, so the frame loop reads only this
};
