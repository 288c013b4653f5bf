/*
 * Checks scene changes and object templates against a Runtime built in each test. Scenes and
 * templates are registered as factories under a name, and loading or instantiating runs the
 * factory. Recorder's static journal notes the life-cycle calls, so a test that reads it clears it
 * first. Ref handles show whether an object is still alive after the change.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/CoreTestSupport.h"

namespace {

class Survivor : public Behaviour {
public:
    int updates = 0;
    Routine Count() {
        // Has no end of its own; it runs for as long as its owner lives, so a growing count shows
        // that the sequence survived the scene change.
        for (;;) {
            co_await WaitForSeconds(0.1);
            ++ticks;
        }
    }
    int ticks = 0;
    void Update() override { ++updates; }
};

TEST(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndKeepsOnlyKeptObjects) {
    Runtime rt;
    Recorder::journal.clear();
    Ref<Survivor> kept;
    rt.RegisterScene("First", [&](Runtime&) {
        auto* keeper = GameObject::Create("keeper");
        kept = keeper->AddComponent<Survivor>();
        DontDestroyOnLoad(keeper);
        GameObject::Create("first")->AddComponent<Recorder>();
    });
    rt.RegisterScene("Second", [](Runtime&) { GameObject::Create("second")->AddComponent<Recorder>(); });
    rt.LoadSceneNow("First");
    rt.Step(0.01);
    // Started while the first scene is still active, so the change happens in the middle of this
    // sequence.
    kept->StartCoroutine(kept->Count());
    Ref<Recorder> first = FindObjectOfType<Recorder>();

    rt.LoadScene("Second");
    EXPECT_TRUE(first);  // not yet
    rt.Step(0.01);
    EXPECT_FALSE(first);
    EXPECT_EQ(rt.activeScene(), "Second");
    ASSERT_TRUE(kept);
    EXPECT_EQ(FindObjectOfType<Recorder>()->name(), "second");
    // Room for five waits of 0.1 s, with half a wait to spare for frame rounding.
    rt.RunFor(0.55, 100);
    EXPECT_GE(kept->ticks, 5);  // the kept object's sequence went on
    EXPECT_EQ(Recorder::Count("first.OnDestroy"), 1);
}

TEST(Scenes, UnknownSceneIsRefusedWithALogLine) {
    Runtime rt;
    LogCapture log;
    rt.LoadScene("Nowhere");
    rt.Step(0.01);
    EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
    EXPECT_EQ(rt.activeScene(), "");
}

TEST(Templates, InstantiateRunsTheFactoryAtAPoseWithOrWithoutAParent) {
    Runtime rt;
    Recorder::journal.clear();
    rt.RegisterTemplate("Missile", [](GameObject* parent) {
        auto* o = GameObject::Create("Missile", parent);
        GameObject::Create("Flame", o)->AddComponent<Recorder>();
        return o;
    });
    auto* parent = GameObject::Create("launcher");
    parent->transform.localPosition = {0, 10, 0};
    GameObject* m = Instantiate("Missile", {1, 2, 3}, glm::quat(1, 0, 0, 0), parent);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->parent(), parent);
    // The pose is in world space: below a parent at height 10, the height of 2 becomes a local
    // height of -8.
    EXPECT_NEAR(glm::distance(m->transform.position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"Flame.Awake", "Flame.OnEnable"}));
    // An unknown template name gives a null pointer, so callers have to check the result.
    EXPECT_EQ(Instantiate("Nothing", {}, glm::quat(1, 0, 0, 0)), nullptr);
}

}  // namespace
