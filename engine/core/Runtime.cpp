/*
 * Owns the object tree, the scenes and the frame, and decides when each component hook runs.
 * Components register through ComponentAttached, are woken at once or when the outermost
 * BuildScope closes, and get Start at the beginning of a later Step, before their first update.
 * Destroy only marks things dead and queues them; ProcessDestroys runs the end hooks and frees the
 * memory, normally near the end of Step, so raw pointers stay usable during the frame. Scene loads
 * are likewise requested at any time and carried out at the end of a Step.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <unordered_set>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/MissingReference.h"
#include "engine/core/OutsideWork.h"
#include "engine/core/Time.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebMainLoop.h"
#endif

namespace {
// The runtime that the free functions at the end act on. A newly built runtime takes this over.
Runtime* current = nullptr;

std::string Where(const Component* c, const char* hook) {
    return c->TypeName() + "." + hook + " on '" + c->gameObject()->name + "'";
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options) {
    current = this;
    // Time, the main thread queue and outside work are static, so a new runtime has to clear what
    // an earlier one left in them.
    Time::Reset();
    MainThreadQueue::Clear();
    OutsideWork::Reset();
}

Runtime::~Runtime() {
    // Everything goes, as when the application quits: the hooks of the end run, then memory is freed.
    scheduler_.Clear();
    ProcessDestroys();  // what was already destroyed goes first, once
    // All roots are marked dead before the first end hook runs, so a hook can't mistake a
    // neighbour that is also going away for a live one.
    for (auto& root : roots_)
        MarkDead(root.get());
    for (auto& root : roots_)
        pendingDestroyObjects_.push_back(root.get());
    ProcessDestroys();
    roots_.clear();
    // Subsystems go after the objects, so the end hooks can still reach them.
    subsystems_.clear();
    subsystemIndex_.clear();
    // A newer runtime may have taken over meanwhile; its pointer is left alone.
    if (current == this) current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) throw MissingReference("no runtime is running");
    return *current;
}

bool Runtime::HasCurrent() {
    return current != nullptr;
}

// ---------------------------------------------------------------- the world

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject());
    object->name = std::move(name);
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    raw->RefreshActiveInHierarchy();
    return raw;
}

std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> out;
    // Destroyed roots stay in roots_ until ProcessDestroys, so they are filtered out here.
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

size_t Runtime::objectCount() const {
    size_t n = 0;
    std::function<void(const GameObject*)> count = [&](const GameObject* o) {
        ++n;
        for (auto* c : o->Children())
            count(c);
    };
    for (auto& r : roots_)
        if (r->IsAlive()) count(r.get());
    return n;
}

void Runtime::KeepAcrossLoads(GameObject* object) {
    if (!object) return;
    // Unloading looks only at roots, so keeping a child keeps its whole tree, from the root down.
    GameObject* root = object->root();
    root->keptAcrossLoads_ = true;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) {
        if (!r->IsAlive()) continue;
        for (GameObject* o : r->Subtree())
            if (o->activeInHierarchy() && o->tag == tag) out.push_back(o);
    }
    return out;
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
    // The first match in root order, then in the order of Subtree; inactive objects are not found.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

GameObject* Runtime::Find(const std::string& name) const {
    auto slash = name.find('/');
    for (auto& r : roots_) {
        if (!r->IsAlive()) continue;
        if (slash != std::string::npos) {
            // With a slash the first part must name a root: "Player/Arm/Hand" looks for a root
            // "Player", then for "Arm/Hand" below it. Without one, the name is searched for at any
            // depth.
            if (r->name == name.substr(0, slash) && r->activeInHierarchy())
                if (auto* f = r->FindChild(name.substr(slash + 1)); f && f->activeInHierarchy()) return f;
            continue;
        }
        for (GameObject* o : r->Subtree())
            if (o->activeInHierarchy() && o->name == name) return o;
    }
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime_(runtime) {
    ++runtime_.buildDepth_;
}

Runtime::BuildScope::~BuildScope() {
    // Only the outermost scope wakes. A template made inside a scene builder takes the depth from
    // 1 to 2 and back to 1, so its objects wait for the rest of the scene.
    if (--runtime_.buildDepth_ > 0) return;
    // Wake in creation order; waking may create more objects, which join the list.
    for (size_t i = 0; i < runtime_.pendingWake_.size(); ++i) {
        // An object is listed once per component attached, and a scope opened by a hook walks this
        // same list from the start and clears it. The repeats do no harm because WakeComponent
        // checks its flags, and the loop reads the size anew each time.
        GameObject* o = runtime_.pendingWake_[i];
        if (o->IsAlive() && o->activeInHierarchy()) runtime_.WakeSubtree(o);
    }
    runtime_.pendingWake_.clear();
}

void Runtime::ComponentAttached(Component* component) {
    components_.push_back(component);
    ++componentsVersion_;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        behaviours_.push_back(b);
        // Every behaviour joins all three update lists; ForEachBehaviour drops it from those whose
        // hook it reports as idle.
        fixedUpdaters_.push_back(b);
        updaters_.push_back(b);
        lateUpdaters_.push_back(b);
    }
    GameObject* o = component->gameObject();
    if (buildDepth_ > 0) {
        // While building, hooks wait, so Awake sees the finished hierarchy and not a half-built
        // one.
        pendingWake_.push_back(o);
        return;
    }
    if (o->activeInHierarchy()) WakeComponent(component);
}

void Runtime::WakeComponent(Component* c) {
    GameObject* o = c->gameObject();
    if (!c->IsAlive() || !o->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the call, so waking the component again from inside its own Awake doesn't run
        // it twice. Awake runs once in a component's life, even when the component is disabled.
        c->awoken_ = true;
        ErrorBoundary::Run(Where(c, "Awake"), [&] { c->Awake(); });
    }
    // Checked again because Awake may have destroyed, hidden or disabled the component.
    if (c->IsAlive() && o->activeInHierarchy() && c->isEnabled() && !c->enableNotified_) {
        c->enableNotified_ = true;
        ErrorBoundary::Run(Where(c, "OnEnable"), [&] { c->OnEnable(); });
        if (auto* b = dynamic_cast<Behaviour*>(c)) QueueStart(b);
    }
}

void Runtime::ShowObject(GameObject* object) {
    if (buildDepth_ > 0) {
        pendingWake_.push_back(object);
        return;
    }
    WakeSubtree(object);
}

void Runtime::WakeSubtree(GameObject* object) {
    for (GameObject* o : object->Subtree()) {
        if (!o->activeInHierarchy()) continue;
        // A hook may add components and so reallocate components_, hence the copy. The pointers
        // stay valid, since destroyed components are freed only in ProcessDestroys.
        std::vector<Component*> snapshot;
        snapshot.reserve(o->components_.size());
        for (auto& c : o->components_)
            snapshot.push_back(c.get());
        for (Component* c : snapshot)
            WakeComponent(c);
    }
}

void Runtime::SleepSubtree(GameObject* object) {
    for (GameObject* o : object->Subtree()) {
        // Expects the active flags to be up to date already: objects that are still active are
        // passed over.
        if (o->activeInHierarchy()) continue;
        std::vector<Component*> snapshot;
        for (auto& c : o->components_)
            snapshot.push_back(c.get());
        for (Component* c : snapshot) {
            // Hiding an object ends its sequences. Disabling only the behaviour, in
            // BehaviourEnabledChanged, leaves them running.
            if (auto* b = dynamic_cast<Behaviour*>(c)) scheduler_.StopAll(b);
            // OnDisable runs only as the counterpart of an earlier OnEnable.
            if (c->enableNotified_ && c->IsAlive()) {
                c->enableNotified_ = false;
                ErrorBoundary::Run(Where(c, "OnDisable"), [&] { c->OnDisable(); });
            }
        }
    }
}

void Runtime::BehaviourEnabledChanged(Behaviour* b) {
    GameObject* o = b->gameObject();
    // Before Awake or on a hidden object nothing is called; WakeComponent reads the enabled flag
    // when the object wakes.
    if (!b->awoken_ || !o->activeInHierarchy()) return;
    if (b->enabled_ && !b->enableNotified_) {
        if (buildDepth_ > 0) {
            pendingWake_.push_back(o);
            return;
        }
        b->enableNotified_ = true;
        ErrorBoundary::Run(Where(b, "OnEnable"), [&] { b->OnEnable(); });
        QueueStart(b);
    } else if (!b->enabled_ && b->enableNotified_) {
        b->enableNotified_ = false;
        ErrorBoundary::Run(Where(b, "OnDisable"), [&] { b->OnDisable(); });
    }
}

void Runtime::QueueStart(Behaviour* b) {
    // Start runs once in a lifetime, and a behaviour switched off and on before its Start is
    // queued only once.
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void Runtime::RunPendingStarts() {
    // A Start may add components whose Start then runs in the same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (!b->IsAlive()) continue;
        // Cleared before the enabled check: a behaviour that is disabled by now leaves the queue
        // without its Start, and its next OnEnable queues it again.
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        ErrorBoundary::Run(Where(b, "Start"), [&] { b->Start(); });
    }
    pendingStarts_.clear();
}

void Runtime::MarkDead(GameObject* object) {
    for (GameObject* o : object->Subtree()) {
        for (auto& c : o->components_) {
            // Sequences end now, not when the memory is freed, so none goes on for a dead
            // behaviour.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) scheduler_.StopAll(b);
            c->MarkDead();
        }
        o->MarkDead();
    }
}

void Runtime::Destroy(GameObject* object) {
    // Destroying a parent marks its subtree dead, so a later Destroy of one of its children is
    // ignored here.
    if (!object || !object->IsAlive()) return;
    // Dead from this moment: every Ref to the subtree reads as empty, though the memory stays
    // until ProcessDestroys.
    MarkDead(object);
    pendingDestroyObjects_.push_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    if (auto* b = dynamic_cast<Behaviour*>(component)) scheduler_.StopAll(b);
    component->MarkDead();
    pendingDestroyComponents_.push_back(component);
}

void Runtime::RunEndHooks(Component* c) {
    // A component destroyed on its own and again with its object is in both batches; its hooks run
    // just once.
    if (c->destroyHooksRun_) return;
    c->destroyHooksRun_ = true;
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        ErrorBoundary::Run(Where(c, "OnDisable"), [&] { c->OnDisable(); });
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (c->awoken_) ErrorBoundary::Run(Where(c, "OnDestroy"), [&] { c->OnDestroy(); });
}

void Runtime::RunDestroyHooks(GameObject* object) {
    for (GameObject* o : object->Subtree()) {
        std::vector<Component*> snapshot;
        for (auto& c : o->components_)
            snapshot.push_back(c.get());
        for (Component* c : snapshot)
            RunEndHooks(c);
    }
}

void Runtime::CompactRegistries() {
    // Must run before the memory is freed, since IsAlive reads the component. The version changes
    // only when something was removed.
    if (std::erase_if(components_, [](Component* c) { return !c->IsAlive(); }) > 0) ++componentsVersion_;
    std::erase_if(behaviours_, [](Behaviour* b) { return !b->IsAlive(); });
    // Null entries are the ones ForEachBehaviour blanked out for idle hooks.
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        std::erase_if(*list, [](Behaviour* b) { return !b || !b->IsAlive(); });
    std::erase_if(pendingStarts_, [](Behaviour* b) { return !b->IsAlive(); });
    std::erase_if(pendingWake_, [](GameObject* o) { return !o->IsAlive(); });
}

void Runtime::DeleteTopmost(const std::vector<GameObject*>& objects) {
    // Only the topmost of the destroyed objects are deleted; their subtrees go with them. Each list of
    // siblings is swept once, so unloading a scene of N roots takes time in proportion to N.
    const std::unordered_set<GameObject*> destroyed(objects.begin(), objects.end());
    std::unordered_set<GameObject*> topmost;
    std::unordered_set<GameObject*> parents;
    bool anyRoot = false;
    for (GameObject* o : objects) {
        bool underAnother = false;
        for (GameObject* p = o->parent_; p && !underAnother; p = p->parent_)
            underAnother = destroyed.count(p) > 0;
        // When a child was destroyed and then its parent, both are listed. The child is skipped,
        // because deleting the parent frees it.
        if (underAnother) continue;
        topmost.insert(o);
        if (o->parent_)
            parents.insert(o->parent_);
        else
            anyRoot = true;
    }
    auto gone = [&topmost](const std::unique_ptr<GameObject>& child) {
        return topmost.count(child.get()) > 0;
    };
    if (anyRoot) std::erase_if(roots_, gone);
    // These parents survive the loop: had one a destroyed ancestor, the object below it would not
    // be topmost.
    for (GameObject* parent : parents)
        std::erase_if(parent->children_, gone);
}

void Runtime::ProcessDestroys() {
    // Hooks of the end may destroy more; go on until nothing is left.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // The batch is taken out first, so whatever the hooks destroy lands in fresh lists and is
        // handled in the next round.
        auto objects = std::move(pendingDestroyObjects_);
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyObjects_.clear();
        pendingDestroyComponents_.clear();
        // All end hooks of the batch run before anything in it is freed, so they can still reach
        // each other's objects.
        for (Component* c : components)
            RunEndHooks(c);
        for (GameObject* o : objects)
            RunDestroyHooks(o);
        CompactRegistries();
        for (Component* c : components) {
            // Single components are freed before the objects, because this reads the owning
            // object, which may be in the same batch.
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        DeleteTopmost(objects);
    }
}

template <class F>
void Runtime::ForEachBehaviour(std::vector<Behaviour*>& list, uint8_t idleBit, const char* hook, F&& call) {
    const size_t count = list.size();  // behaviours added now wait for the next frame
    bool idleFound = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // An entry may be null already: FixedUpdate can run several times in a frame, and the list
        // is compacted only at the frame's end. Behaviours still waiting for their Start are
        // skipped.
        if (!b || !b->started_ || !b->enabled_ || !b->IsAlive() || !b->objectActive_) continue;
        try {
            call(b);
        } catch (...) {
            // One failing behaviour doesn't keep the others from running. The label is put
            // together only here, so calls that succeed don't pay for the string.
            ErrorBoundary::Report(Where(b, hook), std::current_exception());
        }
        if (b->idleHooks_ & idleBit) {
            // Blanked, not erased, so the indexes of the running loop stay right; Step compacts
            // the lists later.
            list[i] = nullptr;
            idleFound = true;
        }
    }
    if (idleFound) registriesDirty_ = true;
}

// ---------------------------------------------------------------- templates and scenes

void Runtime::RegisterTemplate(const std::string& name, TemplateFactory factory) {
    // Registering a name again replaces the earlier factory.
    templates_[name] = std::move(factory);
}

bool Runtime::HasTemplate(const std::string& name) const {
    return templates_.count(name) > 0;
}

GameObject* Runtime::Instantiate(const std::string& name, const glm::vec3& position,
                                 const glm::quat& rotation, GameObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("core", "no template named '" + name + "'");
        return nullptr;
    }
    GameObject* made = nullptr;
    {
        // Keeps Awake back until position and rotation are set below. If an outer scope is open,
        // the object is returned before it has woken.
        BuildScope scope(*this);
        ErrorBoundary::Run("template '" + name + "'", [&] { made = it->second(parent); });
        if (made) {
            made->transform.SetPosition(position);
            made->transform.SetRotation(rotation);
        }
    }
    return made;
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool Runtime::HasScene(const std::string& name) const {
    return scenes_.count(name) > 0;
}

void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("core", "no scene named '" + name + "'");
        return;
    }
    // Only a request; Step carries it out at its end. Of several requests in one frame, the last
    // one wins.
    requestedScene_ = name;
}

void Runtime::UnloadScene(bool includingKept) {
    // Destroy leaves roots_ unchanged, so the loop is not disturbed; ProcessDestroys does the
    // removing.
    for (auto& root : roots_)
        if ((includingKept || !root->keptAcrossLoads_) && root->IsAlive()) Destroy(root.get());
    ProcessDestroys();
    for (size_t si = 0; si < subsystems_.size(); ++si)
        subsystems_[si]->SceneUnloaded();
}

void Runtime::UnloadEverything() {
    // Without this, a load requested earlier in the frame would still bring up a scene.
    requestedScene_.clear();
    UnloadScene(true);
    activeScene_.clear();
}

void Runtime::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("core", "no scene named '" + name + "'");
        return;
    }
    // Done only once the name is known to exist, so a wrong name leaves the current scene
    // standing.
    UnloadScene();
    activeScene_ = name;
    ++sceneLoadCount_;
    // Opened after the unload and closed on return, so the new scene's objects wake together once
    // the builder is through.
    BuildScope scope(*this);
    ErrorBoundary::Run("scene '" + name + "' builder", [&] { it->second(*this); });
}

// ---------------------------------------------------------------- the frame

void Runtime::Step(double seconds) {
    // Real time is what the clock says: a 1.5 s real-time wait ends after one 1.5 s frame. Only scaled
    // time is held to maximumDeltaTime, so that one slow frame does not throw the simulation forward.
    const double real = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    // With a maximum of 0.25 and time scale 1, a 1.5 s frame moves unscaledTime by 1.5 but time by
    // 0.25. A negative, infinite or NaN length has already become 0, so the clocks never run
    // backwards.
    const double dt = std::min(real, static_cast<double>(Time::maximumDeltaTime));
    Time::unscaledDeltaTime = static_cast<float>(real);
    Time::deltaTime = static_cast<float>(dt * Time::timeScale);
    Time::time += dt * Time::timeScale;
    Time::unscaledTime += real;
    Time::frameSeconds = real;
    // Raised before any hook runs, so a NextFrame wait from the previous frame is over in this
    // frame's Tick.
    ++Time::frameCount;
    Time::inFrame = true;
    // A destructor clears the flag, so it is also cleared when an exception leaves Step.
    struct LeaveFrame {
        ~LeaveFrame() { Time::inFrame = false; }
    } leaveFrame;

    // 1.
    for (size_t si = 0; si < subsystems_.size(); ++si)
        ErrorBoundary::Run("subsystem FrameStart", [&] { subsystems_[si]->FrameStart(); });
    MainThreadQueue::Drain();
    OutsideWork::ApplyAnswers();
    for (size_t si = 0; si < subsystems_.size(); ++si)
        ErrorBoundary::Run("subsystem BeginFrame", [&] { subsystems_[si]->BeginFrame(); });
    // Runs before the updates, so a behaviour woken during the last frame gets its Start ahead of
    // its first FixedUpdate or Update.
    RunPendingStarts();

    // 2.
    fixedAccumulator_ += dt * Time::timeScale;
    const float frameDelta = Time::deltaTime;
    const double fixed = Time::fixedDeltaTime;
    int steps = 0;
    // Enough steps for the longest frame plus one for the remainder: a maximum of 0.25 with a
    // fixed step of 0.0625 gives 4 + 1 = 5, and at time scale 2 it gives 9. A time scale below 1
    // doesn't lower the limit. The fixed step must be above 0.
    const int maxSteps =
        static_cast<int>(std::ceil(Time::maximumDeltaTime * std::max(1.0f, Time::timeScale) / fixed)) + 1;
    // What is left over carries into the next frame: 0.15625 s at a step of 0.0625 makes 2 steps
    // and keeps 0.03125. The small margin stops rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < maxSteps) {
        fixedAccumulator_ -= fixed;
        ++steps;
        Time::inFixedTimeStep = true;
        // Code in FixedUpdate that reads deltaTime gets the fixed step; the frame's own value is
        // put back after each step.
        Time::deltaTime = static_cast<float>(fixed);
        Time::fixedTime += fixed;
        ForEachBehaviour(fixedUpdaters_, Component::kFixedUpdateIdle, "FixedUpdate",
                         [](Behaviour* b) { b->FixedUpdate(); });
        for (size_t si = 0; si < subsystems_.size(); ++si)
            ErrorBoundary::Run("subsystem FixedStep",
                               [&] { subsystems_[si]->FixedStep(static_cast<float>(fixed)); });
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // At the limit, a backlog of more than one step is dropped, so slow frames can't pile up ever
    // more steps.
    if (steps >= maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, fixed);

    // 3.
    ForEachBehaviour(updaters_, Component::kUpdateIdle, "Update", [](Behaviour* b) { b->Update(); });
    // 4.
    scheduler_.Tick();
    // 5.
    ForEachBehaviour(lateUpdaters_, Component::kLateUpdateIdle, "LateUpdate",
                     [](Behaviour* b) { b->LateUpdate(); });
    for (size_t si = 0; si < subsystems_.size(); ++si)
        ErrorBoundary::Run("subsystem LateFrame", [&] { subsystems_[si]->LateFrame(); });
    // 6.
    if (!options_.headless)
        for (size_t si = 0; si < subsystems_.size(); ++si)
            ErrorBoundary::Run("subsystem Render", [&] { subsystems_[si]->Render(); });
    // 7.
    scheduler_.EndOfFrame();
    // Comes after rendering and the end-of-frame sequences, so what was destroyed in this frame
    // stays in memory until here.
    ProcessDestroys();
    // No loop is walking the update lists at this point, so the blanked entries can be erased.
    if (registriesDirty_) {
        registriesDirty_ = false;
        CompactRegistries();
    }
    if (!requestedScene_.empty()) {
        // The request is taken out before loading, so a LoadScene from the new scene's own Awake
        // is kept for the next frame's end.
        std::string next = std::exchange(requestedScene_, {});
        LoadSceneNow(next);
    }
    for (size_t si = 0; si < subsystems_.size(); ++si)
        ErrorBoundary::Run("subsystem EndFrame", [&] { subsystems_[si]->EndFrame(); });
}

void Runtime::RunFrames(int frames, double fps) {
    // A quit takes effect between frames; the frame that asks for it is completed.
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Step(1.0 / fps);
}

void Runtime::RunFor(double seconds, double fps) {
    const double frames = std::round(seconds * fps);
    // Written as a negation so that NaN, which fails every comparison, returns too.
    if (!(frames >= 0.0)) return;
    // More frames than a counter holds (--quit-after 1e308) means: until the game is closed.
    const bool untilClosed = frames >= 9.0e18;
    // Converting a double beyond the range of int64_t is undefined, so the cast is skipped for
    // huge counts. Normally 2.5 s at 60 fps gives 150 frames.
    const int64_t count = untilClosed ? 0 : static_cast<int64_t>(frames);
    for (int64_t i = 0; (untilClosed || i < count) && !quitRequested_; ++i)
        Step(1.0 / fps);
}

void Runtime::RunRealtime(const std::function<bool()>& keepRunning, double maxFps) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
#ifdef __EMSCRIPTEN__
    // The browser paces the frames and the loop never hands back: the same frame, once per animation
    // frame. A page never holds a frame for outside work, as a window doesn't.
    (void)maxFps;
    OutsideWork::SetHolding(false);
    // The lambda keeps its own copies of last and keepRunning, and is mutable because last moves
    // on with each frame. Returning false ends the loop.
    WebMainLoop::Run([this, keepRunning, last]() mutable {
        if (quitRequested_ || (keepRunning && !keepRunning())) return false;
        const auto now = Clock::now();
        Step(std::chrono::duration<double>(now - last).count());
        last = now;
        return true;
    });
#endif
    const auto minFrame = std::chrono::duration<double>(1.0 / maxFps);
    // At the wall clock's pace nothing is held for: a slow fetch must not freeze the window.
    const bool held = OutsideWork::Holding();
    // The earlier setting comes back after the loop, so frames stepped later hold for outside work
    // as before.
    OutsideWork::SetHolding(false);
    while (!quitRequested_ && (!keepRunning || keepRunning())) {
        auto now = Clock::now();
        // Whole microseconds: a recording of the session keeps each frame's time exactly, and short.
        double dt = std::round(std::chrono::duration<double>(now - last).count() * 1e6) / 1e6;
        // Measured from frame start to frame start, so the sleep below counts towards the next
        // frame's time.
        last = now;
        Step(dt);
        auto spent = Clock::now() - now;
        // Sleeps only for the rest of the frame: at 50 fps a frame that took 5 ms of its 20 sleeps
        // for 15, and one that ran over doesn't sleep.
        if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
    }
    OutsideWork::SetHolding(held);
}

// ---------------------------------------------------------------- shorthands

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    // This and the functions below throw MissingReference when no runtime exists, even for a null
    // object, since Current() is called first.
    return Runtime::Current().FindGameObjectsWithTag(tag);
}
void Destroy(GameObject* object) {
    Runtime::Current().Destroy(object);
}
void Destroy(Component* component) {
    Runtime::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    Runtime::Current().KeepAcrossLoads(object);
}
GameObject* Instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return Runtime::Current().Instantiate(templateName, position, rotation, parent);
}
