/*
 * Runs Tween components inside a Runtime at 60 steps a second and compares the values they write
 * with hand-worked ones. A test sets the fields of a tween, lets time pass with RunFor, then reads
 * the object's transform, a colour target or a captured variable. Most moves are linear from 0 to
 * 10 in one second, so the expected x is ten times the progress. Further tests cover the commands
 * that reach tweens by object or id, and the easing curves on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ITweenColorTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

// A widget stand-in with a colour a tween can drive.
class Swatch : public Component, public ITweenColorTarget {
public:
    // Four different channels, so a tween that writes the wrong one is noticed.
    glm::vec4 color{0.2f, 0.4f, 0.6f, 1.0f};
    glm::vec4 GetTweenColor() const override { return color; }
    void SetTweenColor(glm::vec4 c) override { color = c; }
};

// The runtime is a fixture member, so a test starts with a fresh one that is already there when
// its body creates objects.
class TweenTest : public ::testing::Test {
protected:
    Runtime rt;

    // A linear move of x from 0 to 10 over one second, so x / 10 reads the timeline's progress.
    Tween* Move(GameObject* object, const std::string& id = "Move") {
        // The duration is not set here: the one second is the component's default, and so are
        // autoplay and starting from the object's own position. Changing those defaults shifts the
        // expected values below.
        auto* t = object->AddComponent<Tween>();
        t->id = id;
        t->kind = TweenKind::Position;
        t->to = glm::vec4(10.0f, 0.0f, 0.0f, 0.0f);
        t->ease = Ease::Linear;
        return t;
    }
    static float X(GameObject* o) { return o->transform.localPosition.x; }
};

struct TimingCase {
    const char* name;
    float delay;
    // 1 is a single pass and -1 repeats without end.
    int loops;
    TweenLoop loopType;
    // Total running time, with the delay included.
    double seconds;
    float expectedX;
};

// Each row is worked out from the time left after the delay. A delay of 0.5 in a run of 1.0 leaves
// 0.5, so x is 5. At 3.25 an endless yoyo has finished three passes and is a quarter into the
// fourth, which runs backwards, so x is 10 - 2.5 = 7.5. At 40.25 an endless restart is a quarter
// into a forward pass, so x is 2.5.
TEST_F(TweenTest, TimelineFollowsDelayLoopsAndYoyo) {
    const TimingCase cases[] = {
        {"half way", 0.0f, 1, TweenLoop::Restart, 0.5, 5.0f},
        {"held by the delay", 0.5f, 1, TweenLoop::Restart, 0.5, 0.0f},
        {"delay then half way", 0.5f, 1, TweenLoop::Restart, 1.0, 5.0f},
        {"clamped at the end", 0.0f, 1, TweenLoop::Restart, 3.0, 10.0f},
        {"second loop restarts", 0.0f, 2, TweenLoop::Restart, 1.25, 2.5f},
        {"second loop of a yoyo comes back", 0.0f, 2, TweenLoop::Yoyo, 1.25, 7.5f},
        {"even yoyo ends at the start", 0.0f, 2, TweenLoop::Yoyo, 3.0, 0.0f},
        {"endless yoyo on its fourth loop", 0.0f, -1, TweenLoop::Yoyo, 3.25, 7.5f},
        {"endless restart keeps going", 0.0f, -1, TweenLoop::Restart, 40.25, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create(c.name);
        Tween* t = Move(o);
        t->delay = c.delay;
        t->loops = c.loops;
        t->loopType = c.loopType;
        rt.RunFor(c.seconds, 60);
        // One frame moves x by 10 / 60, about 0.17, so this tolerance also catches a timeline that
        // is a single frame early or late.
        EXPECT_NEAR(X(o), c.expectedX, 0.02f);
        Destroy(o);
        rt.RunFrames(1);
    }
}

TEST_F(TweenTest, PlayBackwardsReturnsToTheStartAndRewindFires) {
    GameObject* o = GameObject::Create("button");
    Tween* t = Move(o);
    int rewinds = 0;
    t->onRewind = [&] { ++rewinds; };
    rt.RunFor(0.6, 60);
    t->PlayBackwards();
    // 0.6 forward less 0.3 back leaves 0.3 of the way, so x is 3.
    rt.RunFor(0.3, 60);
    EXPECT_NEAR(X(o), 3.0f, 0.02f);
    // Far more time than the 0.3 that is left: the tween must stop exactly on the start value and
    // report the rewind once, not on each further frame.
    rt.RunFor(1.0, 60);
    EXPECT_FLOAT_EQ(X(o), 0.0f);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(rewinds, 1);
    // Forward again from the start, with no second wait for a delay.
    t->PlayForward();
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(X(o), 5.0f, 0.02f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    GameObject* o = GameObject::Create("banner");
    Tween* t = Move(o);
    rt.RunFor(0.3, 60);
    t->Pause();
    rt.RunFor(1.0, 60);
    EXPECT_NEAR(X(o), 3.0f, 0.02f);
    t->Play();
    // The paused second does not count: 0.3 + 0.2 gives half way.
    rt.RunFor(0.2, 60);
    EXPECT_NEAR(X(o), 5.0f, 0.02f);
}

TEST_F(TweenTest, FinishedTweenStaysFinishedUntilRestart) {
    GameObject* o = GameObject::Create("banner");
    Tween* t = Move(o);
    t->delay = 0.5f;
    int completions = 0;
    t->onComplete = [&] { ++completions; };
    // Delay and duration take 1.5 seconds, so the tween is done well before the 2 seconds are up.
    rt.RunFor(2.0, 60);
    ASSERT_TRUE(t->isComplete());
    EXPECT_EQ(completions, 1);

    // Play only resumes. On a finished tween it neither moves the object nor reports a second
    // completion; Restart is the call that replays.
    t->Play();
    rt.RunFor(0.5, 60);
    EXPECT_FLOAT_EQ(X(o), 10.0f);
    EXPECT_EQ(completions, 1);

    t->Restart();
    EXPECT_FLOAT_EQ(X(o), 0.0f) << "a restart shows the start value at once";
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(X(o), 0.0f, 0.02f) << "and waits the delay again";
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(X(o), 5.0f, 0.02f);
    rt.RunFor(1.0, 60);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, StartValueIsTheObjectsOwnUnlessFromIsGiven) {
    GameObject* a = GameObject::Create("placed");
    a->transform.localPosition = glm::vec3(4.0f, 0.0f, 0.0f);
    Move(a);
    GameObject* b = GameObject::Create("explicit");
    Tween* t = b->AddComponent<Tween>();
    t->autoplay = false;
    // The kind and the end value stay at their defaults, so b moves from -10 to 0 and is at -5
    // half way. a starts from where it was placed, 4, and is at 7 half way to 10.
    t->startFromCurrent = false;
    t->from = glm::vec4(-10.0f, 0.0f, 0.0f, 0.0f);
    t->ease = Ease::Linear;
    t->Restart();
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(X(a), 7.0f, 0.02f);
    EXPECT_NEAR(X(b), -5.0f, 0.02f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    GameObject* scaled = GameObject::Create("scaled");
    Move(scaled);
    GameObject* real = GameObject::Create("real");
    Move(real)->useUnscaledTime = true;
    // With a scale of zero, game time stands still while the frames go on, so only the tween on
    // unscaled time advances.
    Time::timeScale = 0.0f;
    rt.RunFor(0.5, 60);
    EXPECT_FLOAT_EQ(X(scaled), 0.0f);
    EXPECT_NEAR(X(real), 5.0f, 0.02f);
}

TEST_F(TweenTest, HiddenOrDisabledTweensHold) {
    GameObject* hidden = GameObject::Create("hidden");
    Move(hidden);
    GameObject* disabled = GameObject::Create("disabled");
    Tween* d = Move(disabled);
    rt.RunFor(0.25, 60);
    hidden->SetActive(false);
    d->SetEnabled(false);
    // Hiding the object and disabling the component both freeze progress at a quarter. The hidden
    // second is not caught up later: 0.25 more after showing gives 5, not the end value.
    rt.RunFor(1.0, 60);
    EXPECT_NEAR(X(hidden), 2.5f, 0.02f);
    EXPECT_NEAR(X(disabled), 2.5f, 0.02f);
    hidden->SetActive(true);
    rt.RunFor(0.25, 60);
    EXPECT_NEAR(X(hidden), 5.0f, 0.02f);
}

TEST_F(TweenTest, RestartOnEnableReplaysWhenShownAgain) {
    GameObject* o = GameObject::Create("banner");
    Move(o)->restartOnEnable = true;
    rt.RunFor(2.0, 60);
    // No frame runs between hiding, showing and the check, so the replay must put the start value
    // back during SetActive itself. Otherwise the old end position would be visible for a moment.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(X(o), 0.0f);
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(X(o), 5.0f, 0.02f);
}

TEST_F(TweenTest, CommandsByIdReachTheRightTweens) {
    GameObject* a = GameObject::Create("demo A");
    GameObject* b = GameObject::Create("demo B");
    for (GameObject* o : {a, b}) {
        // With autoplay off, a tween here plays only because a command reached it.
        Move(o, "Move")->autoplay = false;
        Tween* r = o->AddComponent<Tween>();
        r->id = "Rotate";
        r->kind = TweenKind::Rotation;
        r->to = glm::vec4(0.0f, 90.0f, 0.0f, 0.0f);
        r->autoplay = false;
    }
    // Hidden before any command is sent, so the counts below show which commands reach inactive
    // objects.
    b->SetActive(false);

    // The commands return how many tweens they reached, with 0 for an unknown id, a null object or
    // a destroyed one.
    EXPECT_EQ(Tweens::Restart(a, "Move"), 1);
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(X(a), 5.0f, 0.02f);
    EXPECT_FALSE(Tweens::On(a, "Rotate")[0]->isPlaying()) << "another id on the same object is left alone";

    EXPECT_EQ(Tweens::RestartById("Move"), 2) << "by id reaches hidden objects too";
    EXPECT_TRUE(Tweens::On(b, "Move")[0]->isPlaying());
    EXPECT_EQ(Tweens::PauseById("Move"), 2);
    EXPECT_EQ(Tweens::Play(a), 2) << "no id means every tween of the object";

    EXPECT_EQ(Tweens::RestartById("NoSuchTween"), 0);
    EXPECT_EQ(Tweens::Restart(nullptr, "Move"), 0);
    // No frame runs between Destroy and the next commands, so the object must drop out of reach at
    // once. Only b's Move is then left to count.
    Destroy(a);
    EXPECT_EQ(Tweens::Restart(a, "Move"), 0) << "a destroyed object is not reached";
    EXPECT_EQ(Tweens::RestartById("Move"), 1);
    rt.RunFrames(1);
}

TEST_F(TweenTest, RotationAndScaleKinds) {
    GameObject* o = GameObject::Create("prop");
    Tween* r = o->AddComponent<Tween>();
    r->kind = TweenKind::Rotation;
    // For a rotation the end value holds Euler angles in degrees, so half way is a yaw of 45. The
    // scale goes from 1 to 3 and passes 2, with both tweens running on the same object.
    r->to = glm::vec4(0.0f, 90.0f, 0.0f, 0.0f);
    r->ease = Ease::Linear;
    Tween* s = o->AddComponent<Tween>();
    s->kind = TweenKind::Scale;
    s->to = glm::vec4(3.0f, 3.0f, 3.0f, 0.0f);
    s->ease = Ease::Linear;
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(o->transform.localEulerAngles().y, 45.0f, 0.2f);
    EXPECT_NEAR(o->transform.localScale.x, 2.0f, 0.01f);
}

TEST_F(TweenTest, AlphaTweenChangesOnlyTheAlphaOfTheColourTarget) {
    GameObject* o = GameObject::Create("image");
    auto* swatch = o->AddComponent<Swatch>();
    Tween* t = o->AddComponent<Tween>();
    t->kind = TweenKind::Alpha;
    // All four components are zero, so a tween that wrote the whole colour would also pull red
    // from 0.2 to 0.1 by the half-way check.
    t->to = glm::vec4(0.0f);
    t->ease = Ease::Linear;
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(swatch->color.a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(swatch->color.r, 0.2f);
    EXPECT_FLOAT_EQ(swatch->color.b, 0.6f);
}

TEST_F(TweenTest, FillThroughGetterAndSetter) {
    GameObject* o = GameObject::Create("bar");
    float fill = 1.0f;
    Tween* t = o->AddComponent<Tween>();
    t->kind = TweenKind::Fill;
    t->getFill = [&] { return fill; };
    t->setFill = [&](float v) { fill = v; };
    t->ease = Ease::Linear;
    // With autoplay off, Rebuild is what sets the tween going. The end value stays at its default
    // of 0, so a quarter of the way from 1 is 0.75.
    t->autoplay = false;
    t->Rebuild();  // takes the start from the getter set after the component was added
    rt.RunFor(0.25, 60);
    EXPECT_NEAR(fill, 0.75f, 0.01f);
}

TEST_F(TweenTest, MissingColourTargetWarnsOnceAndDoesNotFail) {
    LogCapture log;
    GameObject* o = GameObject::Create("bare");
    Tween* t = o->AddComponent<Tween>();
    t->id = "fade";
    t->kind = TweenKind::Color;
    // Two seconds are about 120 frames, so a warning given per frame would show up in the count.
    // The tween still completes, so code waiting for the end is not left hanging.
    rt.RunFor(2.0, 60);
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(log.Count("tween 'fade' on 'bare' has no colour target; it runs without effect"), 1);
}

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
    // The list is kept by hand: a new ease is tested only once it is added here.
    const Ease eases[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                          Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                          Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutBounce, Ease::OutElastic};
    for (Ease e : eases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 2.0f), 1.0f, 1e-5f) << "progress past the end is clamped";
    }
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-5f);
    // The clamp is on the progress going in, not on the value coming out, so the Back curves may
    // leave the range from 0 to 1 on the way.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots before settling";
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
