#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The scene references a component declares by name ("levelCompletePanel", "checkPoints[2]"), so
// tools can reach what a component points at without knowing its class: the scenario runner's
// `Type.field` targets and the scene tree view. Each entry is the object the field points at now (the
// component's object for a component reference), or null when the field is empty.
class SceneRefs {
public:
    struct Entry {
        std::string field;
        GameObject* target = nullptr;
    };

    // T must be complete where this is called: declare in the component's .cpp.
    template <class T>
    void Add(std::string field, const Ref<T>& ref) {
        entries_.push_back({std::move(field), ObjectOf(ref.get())});
    }
    template <class T>
    void Add(const std::string& field, const std::vector<Ref<T>>& refs) {
        for (size_t i = 0; i < refs.size(); ++i)
            entries_.push_back({field + "[" + std::to_string(i) + "]", ObjectOf(refs[i].get())});
    }
    template <class T>
    void Add(std::string field, T* pointer) {
        entries_.push_back({std::move(field), ObjectOf(pointer)});
    }

    const std::vector<Entry>& entries() const { return entries_; }
    // The entry of that field, or null when the component declares no such field.
    const Entry* Find(const std::string& field) const {
        for (const Entry& e : entries_)
            if (e.field == field) return &e;
        return nullptr;
    }

private:
    template <class T>
    static GameObject* ObjectOf(T* target) {
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return target;
        } else {
            return target->gameObject();
        }
    }

    std::vector<Entry> entries_;
};
