/*
 * Reduces the game's state to hashes, so that two runs can be compared and the first differing
 * object named. Of hashes the objects parent first, keeping one hash for each, then adds the
 * stored settings and the clocks to the world hash. PathAt turns an index in the object list back
 * into a path, so both walks must visit in the same order.
 */
#include "app/WorldDigest.h"

#include <cstring>
#include <functional>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"

namespace {

// FNV-1a, 64 bits: fast, and the same on every machine.
struct Hash {
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    template <class T>
    void Plain(const T& v) {
        // Hashes the raw bytes, so T must hold its value directly, with no pointers or padding.
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        // The length goes first so that neighbouring texts can't run together: "ab" then "c"
        // differs from "a" then "bc".
        Plain(s.size());
        Bytes(s.data(), s.size());
    }
};

uint32_t ObjectHash(const GameObject& o) {
    Hash h;
    h.Text(o.name);
    h.Plain(o.activeSelf());
    const Transform& t = o.transform;
    const float pose[] = {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.w,
                          t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localScale.x,
                          t.localScale.y,    t.localScale.z};
    h.Bytes(pose, sizeof pose);
    // With parents visited first, the child counts fix the shape of the tree, so moving an object
    // to another parent alters a hash even when names and poses stay the same.
    h.Plain(o.childCount());
    // Folds the upper half into the lower, so all 64 bits affect the shorter hash.
    return static_cast<uint32_t>(h.value ^ (h.value >> 32));
}

void Walk(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
    visit(o);
    for (int i = 0; i < o.childCount(); ++i)
        Walk(*o.GetChild(i), visit);
}

}  // namespace

WorldDigest WorldDigest::Of(const Runtime& runtime) {
    WorldDigest d;
    Hash world;
    for (GameObject* root : runtime.Roots())
        Walk(*root, [&](const GameObject& o) {
            const uint32_t h = ObjectHash(o);
            d.objects.push_back(h);
            world.Plain(h);
        });
    for (const PrefsEntry& e : Prefs::All()) {
        world.Text(e.key);
        // The type's index keeps apart values of different types that share the same bytes.
        world.Plain(e.value.index());
        std::visit(
            [&](const auto& v) {
                // A string's own bytes include a pointer, which varies between runs, so its
                // characters are hashed instead.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    world.Text(v);
                else
                    world.Plain(v);
            },
            e.value);
    }
    world.Plain(Time::time);
    world.Plain(Time::unscaledTime);
    world.Plain(Time::timeScale);
    d.world = world.value;
    return d;
}

// The index must come from a digest of the same tree. For a root A with children B and C, 0 gives
// "A", 1 gives "A/B" and 2 gives "A/C"; an index past the last object gives an empty path.
std::string WorldDigest::PathAt(const Runtime& runtime, size_t index) {
    size_t at = 0;
    std::string found;
    std::vector<std::string> names;
    std::function<bool(const GameObject&)> walk = [&](const GameObject& o) {
        names.push_back(o.name);
        if (at++ == index) {
            for (size_t i = 0; i < names.size(); ++i)
                found += (i ? "/" : "") + names[i];
            return true;
        }
        for (int i = 0; i < o.childCount(); ++i)
            if (walk(*o.GetChild(i))) return true;
        // Removes this object's name before its next sibling is tried, so names holds just the
        // chain from the root.
        names.pop_back();
        return false;
    };
    for (GameObject* root : runtime.Roots())
        if (walk(*root)) break;
    return found;
}
