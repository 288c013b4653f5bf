/*
 * Reads a component's transform and name through its game object, a pointer that stays null until
 * Attach sets it after construction.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

Transform& Component::transform() const {
    return gameObject_->transform;
}

const std::string& Component::name() const {
    return gameObject_->name;
}

std::string Component::TypeName() const {
    return ReadableTypeName(typeid(*this));
}
