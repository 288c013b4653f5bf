#pragma once
#include <string>

#include "engine/core/Object.h"

class GameObject;
class Transform;
class Collider;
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
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // The type name, for log lines.
    std::string TypeName() const;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyHooksRun_ = false;
    bool enableNotified_ = false;  // OnEnable ran more recently than OnDisable
};
