#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"

std::string ReadableTypeName(const std::type_info& type);

// A weak handle to a game object or component: reads as empty once the target is destroyed (a scene
// unload included). Using an empty one with -> or * throws MissingReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Required(); }
    T& operator*() const { return *Required(); }
    // Explicit, so a raw pointer is taken on purpose (`get()`), never slipped past the empty check.
    explicit operator T*() const { return get(); }

    T* Required() const {
        T* p = get();
        if (!p) throw MissingReference(ReadableTypeName(typeid(T)));
        return p;
    }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};
