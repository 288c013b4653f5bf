#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// A node of the scene: name, tag, layer, an active flag of its own, ordered children and components.
// Owned by its parent, or by the runtime when it is a root. Created with GameObject::Create.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0 to 31
    Transform transform{this};

    // Creates an object in the running world, active, under parent (a root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The first shown object with that name, anywhere in the world; a '/' path looks below roots.
    static GameObject* Find(const std::string& name);

    ~GameObject() override;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
    // Showing wakes and enables the whole newly active subtree inside the call; hiding disables it
    // and ends the timed sequences of its behaviours.
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    GameObject* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // null when out of range
    std::vector<GameObject*> Children() const;
    // A direct child by name, or a path of names separated by '/'.
    GameObject* FindChild(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const GameObject* ancestor) const;
    // Moves under newParent (a root when null). With worldPositionStays the world pose is kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; hidden objects only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (child->IsAlive())
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The subtree, this object first, depth first: a stable snapshot to iterate while hooks change it.
    std::vector<GameObject*> Subtree();

private:
    friend class Runtime;
    GameObject() = default;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto& child : children_)
            if (child->IsAlive()) child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void CollectSubtree(std::vector<GameObject*>& out);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossLoads_ = false;
    bool destroyQueued_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};
