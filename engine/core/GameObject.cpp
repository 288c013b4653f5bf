/*
 * Keeps the scene tree: ownership of children and components, lookups by name or position, moves
 * between parents and the shown state. A parent's children_ list owns its children, while roots
 * sit in the current Runtime's list, which is why SetParent picks between the two. SetActive and
 * SetParent both refresh the cached activeInHierarchy_ flags down the subtree first, then tell the
 * runtime only if this object's effective state flipped.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
    children_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(const std::string& name) {
    return Runtime::Current().Find(name);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

// Splits off the first name and recurses with the rest: "arm/hand" looks for "hand" below each
// living child named "arm". When several children share a name, a branch that fails falls through
// to the next one.
GameObject* GameObject::FindChild(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& c : children_) {
        if (!c->IsAlive() || c->name != head) continue;
        if (slash == std::string::npos) return c.get();
        if (auto* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    auto self = std::move(*it);
    siblings.erase(it);
    // The object is already out of the list, so the index is its final place: moving A to 2 in A,
    // B, C clamps against size 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A move under its own subtree would cut the branch off in a cycle of owners, so it is
    // ignored.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    glm::vec3 worldPos = transform.position();
    glm::quat worldRot = transform.rotation();
    glm::vec3 worldScale = transform.lossyScale();

    Runtime& rt = Runtime::Current();
    auto& from = parent_ ? parent_->children_ : rt.roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    auto& to = newParent ? newParent->children_ : rt.roots_;
    to.push_back(std::move(self));
    parent_ = newParent;
    if (newParent) keptAcrossLoads_ = false;

    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform.lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local 3; the floor avoids dividing by
        // zero.
        transform.localScale = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
    }

    bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy_) rt.ShowObject(this);
    if (wasActive && !activeInHierarchy_) rt.SleepSubtree(this);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // A destroyed object still updates its flags, but the runtime is not told.
    if (!IsAlive()) return;
    Runtime& rt = Runtime::Current();
    if (!wasActive && activeInHierarchy_) rt.ShowObject(this);
    if (wasActive && !activeInHierarchy_) rt.SleepSubtree(this);
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag, which must be current before the call; the recursion keeps
    // to this by going top down.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = parentActive && activeSelf_;
    activeInHierarchy_ = now;
    for (auto& component : components_)
        component->objectActive_ = now;
    for (auto& c : children_)
        c->RefreshActiveInHierarchy();
}

std::vector<GameObject*> GameObject::Subtree() {
    std::vector<GameObject*> out;
    CollectSubtree(out);
    return out;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& c : children_)
        c->CollectSubtree(out);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    // Told last, once the owner pointer, the active copy and the list entry are in place, so the
    // runtime can find the component through its object.
    Runtime::Current().ComponentAttached(raw);
}
