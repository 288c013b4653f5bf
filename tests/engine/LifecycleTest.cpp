/*
 * Checks when component hooks run and when objects count as present: waking, hiding, enabling,
 * spawning in mid-frame, destroying, reparenting and failing. Recorder components write each hook
 * into one shared journal, and tests compare it with the expected order after direct calls or
 * after stepping the runtime. Awake and OnEnable happen inside the call that wakes an object,
 * while Start and the updates need a step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/CoreTestSupport.h"

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The journal is static and outlives a test's runtime, so entries from an earlier test would
    // upset the comparisons.
    void SetUp() override { Recorder::journal.clear(); }
    Runtime rt;
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, AwakeAndOnEnableRunInOrderPerComponentThenStartBeforeFirstUpdate) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>()->label = "r1";
    // Both hooks ran inside AddComponent, before the label was assigned, so they carry the
    // object's name. The later entries carry "r1".
    EXPECT_EQ(Recorder::journal, (Journal{"a.Awake", "a.OnEnable"}));
    rt.Step(1.0 / 60);
    EXPECT_EQ(Recorder::journal,
              (Journal{"a.Awake", "a.OnEnable", "r1.Start", "r1.Update", "r1.LateUpdate"}));
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilTheBuilderHasWiredEverything) {
    Recorder* first = nullptr;
    {
        Runtime::BuildScope scope(rt);
        GameObject* a = GameObject::Create("a");
        first = a->AddComponent<Recorder>();
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Recorder>();
        EXPECT_TRUE(Recorder::journal.empty());
    }
    // Closing the scope wakes the components in creation order, each finishing Awake and OnEnable
    // before the next begins.
    EXPECT_EQ(Recorder::journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    rt.Step(0.01);
    // Entries 0 to 3 are the wake hooks. Both Starts come next, ahead of any Update.
    EXPECT_EQ(Recorder::journal[4], "a.Start");
    EXPECT_EQ(Recorder::journal[5], "b.Start");
    EXPECT_TRUE(first->started());
}

TEST_F(Lifecycle, HiddenObjectWakesOnlyWhenShownAndShowingWakesTheWholeSubtreeInsideTheCall) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    GameObject* hiddenGrandchild = GameObject::Create("g", child);
    // Hidden in its own right, so showing the parent later must not wake it.
    hiddenGrandchild->SetActive(false);
    hiddenGrandchild->AddComponent<Recorder>();
    rt.RunFrames(3);
    EXPECT_TRUE(Recorder::journal.empty());

    parent->SetActive(true);
    // No step was run since SetActive, so the waking happened inside that call.
    EXPECT_EQ(Recorder::journal, (Journal{"c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(hiddenGrandchild->activeInHierarchy());

    parent->SetActive(false);
    parent->SetActive(true);
    // Hiding and showing again repeats OnEnable and OnDisable but not Awake, which runs once in a
    // component's life.
    EXPECT_EQ(Recorder::Count("c.Awake"), 1);
    EXPECT_EQ(Recorder::Count("c.OnEnable"), 2);
    EXPECT_EQ(Recorder::Count("c.OnDisable"), 1);
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButStartsOnlyWhenFirstEnabled) {
    GameObject* o = GameObject::Create("o");
    Recorder* r = nullptr;
    {
        Runtime::BuildScope scope(rt);
        r = o->AddComponent<Recorder>();
        // Switched off before the scope closes, so Awake still runs at the end of the scope but
        // OnEnable does not.
        r->SetEnabled(false);
    }
    rt.RunFrames(2);
    EXPECT_EQ(Recorder::journal, (Journal{"o.Awake"}));
    r->SetEnabled(true);
    rt.Step(0.01);
    EXPECT_EQ(Recorder::journal, (Journal{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
    r->SetEnabled(false);
    rt.Step(0.01);
    // The step after disabling adds no Update or LateUpdate, so OnDisable stays last.
    EXPECT_EQ(Recorder::journal.back(), "o.OnDisable");
}

// Creates one Recorder from inside its own Update. The stored pointer keeps later frames from
// creating more.
class Spawner : public Behaviour {
public:
    void Update() override {
        if (!spawned) spawned = GameObject::Create("spawned")->AddComponent<Recorder>();
    }
    Recorder* spawned = nullptr;
};

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsInTheNextFrameBeforeItsFirstUpdate) {
    GameObject::Create("host")->AddComponent<Spawner>();
    rt.Step(0.01);
    // The new component wakes on the spot but gets no LateUpdate in this frame, because its Start
    // has not run yet.
    EXPECT_EQ(Recorder::journal, (Journal{"spawned.Awake", "spawned.OnEnable"}));
    rt.Step(0.01);
    EXPECT_EQ(Recorder::journal, (Journal{"spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                          "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyCountsAsGoneAtOnceAndDeletesAtTheEndOfTheFrame) {
    GameObject* o = GameObject::Create("doomed");
    o->tag = "Player";
    auto* child = GameObject::Create("child", o);
    Ref<Recorder> r = child->AddComponent<Recorder>();
    Ref<GameObject> ref = o;
    // Lets the child start first, so that the destruction below meets a live component. The clear
    // then leaves only the hooks of the teardown.
    rt.Step(0.01);
    Recorder::journal.clear();

    Destroy(o);
    // No step has run since Destroy, yet both references already read as empty, the child's
    // component included.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(r);
    EXPECT_TRUE(FindGameObjectsWithTag("Player").empty());
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // Using a reference to a destroyed component throws rather than reaching the object, which
    // still awaits deletion.
    EXPECT_THROW(r->Note("x"), MissingReference);
    rt.Step(0.01);
    // Destroying the parent takes the child with it, and OnDisable precedes OnDestroy.
    EXPECT_EQ(Recorder::journal, (Journal{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(rt.objectCount(), 0u);
}

// Fails in each Update before reaching the counter, so `after` stays zero for as long as the
// failure really cuts the hook short.
class Thrower : public Behaviour {
public:
    Ref<GameObject> target;
    int after = 0;
    void Update() override {
        target->SetActive(false);  // target is never set: the rest is skipped
        ++after;
    }
};

TEST_F(Lifecycle, AFailingHookLogsOneLineAndTheGameGoesOn) {
    LogCapture log;
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    rt.RunFrames(2);
    EXPECT_EQ(t->after, 0);
    EXPECT_EQ(Recorder::Count("r.Update"), 2);
    int errors = 0;
    for (auto& line : log.Lines())
        errors += line.level == LogLevel::Error;
    // One error for each of the two frames: the failing component is not switched off and goes on
    // being called.
    EXPECT_EQ(errors, 2);
    (void)r;
}

TEST_F(Lifecycle, FindSkipsHiddenAndDisabledUnlessAsked) {
    auto* hidden = GameObject::Create("h");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    auto* disabled = GameObject::Create("d")->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    auto* live = GameObject::Create("l")->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), live);
    // The object itself is hidden, so even its own component is skipped unless hidden ones are
    // asked for.
    EXPECT_EQ(hidden->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(hidden->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(Lifecycle, ChildrenKeepTheirOrderAndReparentingKeepsOrResetsTheWorldPose) {
    auto* a = GameObject::Create("a");
    a->transform.localPosition = {10, 0, 0};
    auto* c0 = GameObject::Create("c0", a);
    auto* c1 = GameObject::Create("c1", a);
    EXPECT_EQ(a->GetChild(0), c0);
    EXPECT_EQ(a->GetChild(1), c1);
    EXPECT_EQ(a->GetChild(2), nullptr);

    auto* b = GameObject::Create("b");
    b->transform.localPosition = {0, 5, 0};
    c0->transform.localPosition = {1, 0, 0};
    c0->SetParent(b, true);
    // With true the world pose is kept: c0 stood at 10 + 1 = 11 on x, and its local position has
    // to become (11, -5, 0) under b.
    EXPECT_NEAR(glm::distance(c0->transform.position(), glm::vec3(11, 0, 0)), 0.0f, 1e-4f);
    c1->SetParent(b, false);
    // With false the local pose is kept: c1's local zero now lands on b's own position.
    EXPECT_NEAR(glm::distance(c1->transform.position(), glm::vec3(0, 5, 0)), 0.0f, 1e-4f);
    // A reparented child goes to the end: c0 moved first and c1 second.
    EXPECT_EQ(b->GetChild(1), c1);
    EXPECT_EQ(a->childCount(), 0);
}

TEST_F(Lifecycle, ReparentingUnderAHiddenParentDisablesAndBackEnables) {
    auto* hiddenParent = GameObject::Create("hp");
    hiddenParent->SetActive(false);
    auto* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    o->SetParent(hiddenParent);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(Recorder::journal.back(), "o.OnDisable");
    // A null parent puts the object back at the top level, where nothing hides it any more.
    o->SetParent(nullptr);
    EXPECT_EQ(Recorder::journal.back(), "o.OnEnable");
}

}  // namespace

TEST(LifecycleTeardown, AnObjectDestroyedJustBeforeTheRuntimeEndsIsDeletedOnce) {
    Recorder::journal.clear();
    {
        Runtime rt;
        GameObject::Create("gone")->AddComponent<Recorder>();
        // No step follows, so the object is still waiting for deletion when the runtime is torn
        // down.
        Destroy(GameObject::Find("gone"));
    }  // under AddressSanitizer a second deletion would be reported here
    EXPECT_EQ(Recorder::Count("gone.OnDestroy"), 1);
}
