#pragma once
#include <typeinfo>

#include "engine/core/MissingReference.h"
#include "engine/core/Ref.h"

// A pointer the scene must have supplied (a child by index, a component looked up): an absent one throws
// MissingReference, which ends the handler it happens in, as an empty Ref does.
template <class T>
T& Required(T* pointer) {
    if (!pointer) throw MissingReference(ReadableTypeName(typeid(T)));
    return *pointer;
}
