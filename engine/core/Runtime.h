#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subsystem.h"

struct RuntimeOptions {
    bool headless = true;
};

// The world and its frame loop. One runtime is current at a time (a test makes its own).
//
// A frame, in order: 1. posted work, outside answers (OutsideWork), subsystems' BeginFrame, pending
// Starts; 2. fixed steps for the scaled time that has accrued (FixedUpdate, then the subsystems' FixedStep:
// physics and its events);
// 3. Update; 4. timed sequences and delayed calls that are due; 5. LateUpdate, subsystems' LateFrame;
// 6. Render (not headless); 7. end-of-frame sequences, deferred destroys, a requested scene load,
// subsystems' EndFrame.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    bool headless() const { return options_.headless; }
    void SetHeadless(bool headless) { options_.headless = headless; }

    // --- the world
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void KeepAcrossLoads(GameObject* object);
    std::vector<GameObject*> Roots() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : ComponentsOfType<T>())
            if (Counts(c, includeInactive)) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : ComponentsOfType<T>())
            if (Counts(c, includeInactive)) out.push_back(static_cast<T*>(c));
        return out;
    }
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* FindWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;

    // While a build scope is open, new and newly shown objects are not woken; closing the outermost
    // scope wakes them all (every Awake, then OnEnable), so builders can wire references first.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& runtime);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& runtime_;
    };

    // --- templates: named factories for objects made at run time (missiles, item groups, ad objects)
    using TemplateFactory = std::function<GameObject*(GameObject* parent)>;
    void RegisterTemplate(const std::string& name, TemplateFactory factory);
    bool HasTemplate(const std::string& name) const;
    GameObject* Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);

    // --- scenes
    using SceneBuilder = std::function<void(Runtime&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Takes effect at the end of the frame; the last request of a frame wins.
    void LoadScene(const std::string& name);
    // Loads now (for start-up and tests), outside any frame.
    void LoadSceneNow(const std::string& name);
    // Destroys every object at once, those kept across loads too, and drops a requested load: the
    // application closing, after which a scene may be loaded again as at launch.
    void UnloadEverything();
    const std::string& activeScene() const { return activeScene_; }
    int sceneLoadCount() const { return sceneLoadCount_; }

    // --- subsystems
    template <class T>
    T& Get() {
        auto it = subsystemIndex_.find(typeid(T));
        if (it != subsystemIndex_.end()) return *static_cast<T*>(it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSubsystem(std::move(owned));
        return ref;
    }
    template <class T>
    T* TryGet() const {
        auto it = subsystemIndex_.find(typeid(T));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void AddSubsystem(std::unique_ptr<T> subsystem) {
        subsystemIndex_[typeid(T)] = subsystem.get();
        subsystems_.push_back(std::move(subsystem));
    }

    // --- the frame
    void Step(double seconds);
    void RunFrames(int frames, double fps = 60.0);
    void RunFor(double seconds, double fps = 60.0);
    // Plays in real time until keepRunning says no or a quit is requested.
    void RunRealtime(const std::function<bool()>& keepRunning, double maxFps = 60.0);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    RoutineScheduler& scheduler() { return scheduler_; }
    size_t behaviourCount() const { return behaviours_.size(); }
    size_t objectCount() const;

private:
    friend class GameObject;
    friend class Behaviour;

    // Every component of type T (or derived), in creation order, remembered per type until the set of
    // components changes: lookups in a frame loop cost a walk of the matches, not of the world.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() const {
        TypeMatches& cache = typeMatches_[typeid(T)];
        if (cache.version != componentsVersion_) {
            cache.matches.clear();
            for (Component* c : components_)
                if (dynamic_cast<T*>(c)) cache.matches.push_back(c);
            cache.version = componentsVersion_;
        }
        return cache.matches;
    }
    struct TypeMatches {
        uint64_t version = ~uint64_t{0};
        std::vector<Component*> matches;
    };

    static bool Counts(const Component* c, bool includeInactive) {
        if (!c->IsAlive()) return false;
        if (includeInactive) return true;
        return c->isEnabled() && c->gameObject()->activeInHierarchy();
    }

    // lifecycle
    void ComponentAttached(Component* component);
    void WakeSubtree(GameObject* object);
    void WakeComponent(Component* component);
    void SleepSubtree(GameObject* object);
    void BehaviourEnabledChanged(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    void RunPendingStarts();
    void MarkDead(GameObject* object);
    void ProcessDestroys();
    void RunDestroyHooks(GameObject* object);
    // A destroyed component's last hooks, once: OnDisable if it was enabled, OnDestroy if it woke.
    void RunEndHooks(Component* component);
    void DeleteTopmost(const std::vector<GameObject*>& objects);
    void CompactRegistries();
    void UnloadScene(bool includingKept = false);  // kept objects too when asked
    void ShowObject(GameObject* object);

    template <class F>
    void ForEachBehaviour(std::vector<Behaviour*>& list, uint8_t idleBit, const char* hook, F&& call);

    RuntimeOptions options_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    uint64_t componentsVersion_ = 0;  // changes whenever components_ does
    mutable std::map<std::type_index, TypeMatches> typeMatches_;
    std::vector<Behaviour*> behaviours_;
    // Who gets each per-frame hook; entries whose hook turned out idle are nulled, then compacted.
    std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<GameObject*> pendingWake_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    int buildDepth_ = 0;
    bool registriesDirty_ = false;

    std::map<std::string, TemplateFactory> templates_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string requestedScene_;
    std::string activeScene_;
    int sceneLoadCount_ = 0;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::map<std::type_index, Subsystem*> subsystemIndex_;

    RoutineScheduler scheduler_;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
};

// Shorthands that read as the game's code expects.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
