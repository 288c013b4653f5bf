#pragma once
#include <typeinfo>
#include <vector>

#include "engine/core/MissingReference.h"
#include "engine/core/Ref.h"

// A pointer the scene must have supplied (a child by index, a component looked up): an absent one throws
// MissingReference, which ends the handler it happens in, as an empty Ref does.
template <class T>
T& Required(T* pointer) {
    if (!pointer) throw MissingReference(ReadableTypeName(typeid(T)));
    return *pointer;
}

// The entry at index of a scene list, or null when the list has none there (out of range or empty).
template <class T>
T* EntryAt(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}
