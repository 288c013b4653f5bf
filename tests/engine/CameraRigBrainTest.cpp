/*
 * Tests how the brain picks the live camera and moves the rendered view to it. Each test changes
 * priorities, enabling or timing, runs frames so that the brain takes the change up, then reads
 * the output pose. The views sit at x -5 and 5 with fields of view of 50 and 70 degrees, so either
 * number tells which view, or what mix of both, is on screen. The left view starts with the higher
 * priority.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rig/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"

namespace {

// A rendering camera with a brain and two fixed views ten metres apart, both looking down -Z.
class CameraRigBrainTest : public ::testing::Test {
protected:
    // Must stay first: the initialisers below, including the calls to MakeView, run in declaration
    // order and create their objects in this runtime.
    Runtime runtime;
    GameObject* eye = runtime.CreateObject("rendering camera");
    Camera* camera = eye->AddComponent<Camera>();
    CameraBrain* brain = eye->AddComponent<CameraBrain>();
    VirtualCamera* left = MakeView("left", {-5.0f, 2.0f, 0.0f}, 10, 50.0f);
    VirtualCamera* right = MakeView("right", {5.0f, 2.0f, 0.0f}, 0, 70.0f);

    VirtualCamera* MakeView(const char* name, glm::vec3 position, int priority, float fov) {
        GameObject* object = runtime.CreateObject(name);
        object->transform.SetPosition(position);
        auto* view = object->AddComponent<VirtualCamera>();
        view->priority = priority;
        view->fieldOfView = fov;
        return view;
    }
    float OutputX() const { return brain->OutputPose().position.x; }
};

}  // namespace

TEST_F(CameraRigBrainTest, HighestPriorityIsLiveFromTheFirstFrameWithoutABlend) {
    runtime.RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), left);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(OutputX(), -5.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(eye->transform.position().x, -5.0f);
    EXPECT_EQ(CameraBrain::Current(), brain);
    EXPECT_TRUE(left->IsLive());
}

TEST_F(CameraRigBrainTest, RaisingAPriorityBlendsSmoothlyToTheNewLiveCamera) {
    runtime.RunFrames(1);
    right->priority = 20;
    runtime.RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), right);
    EXPECT_TRUE(brain->isBlending());

    // Eased: slow at both ends, always moving toward the new view, halfway at half the blend time.
    std::vector<float> xs;
    // Forty frames are about 0.67 s, enough to finish the 0.5 s blend.
    for (int frame = 0; frame < 40; ++frame) {
        // Stored before the next frame runs, so entry 0 is already one frame into the blend.
        xs.push_back(OutputX());
        runtime.RunFrames(1);
    }
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_GE(xs[i], xs[i - 1]);
    // The slow start shows here: at an even speed the first frame would already cover about 0.33 m
    // of the 10 m.
    EXPECT_LT(xs[0] + 5.0f, 0.1f);
    EXPECT_NEAR(xs[14], 0.0f, 0.4f);  // 15 frames of 1/60 s = 0.25 s into the 0.5 s blend
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(OutputX(), 5.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
}

TEST_F(CameraRigBrainTest, HidingOrDestroyingTheLiveCameraHandsBackToTheNextHighest) {
    runtime.RunFrames(1);
    right->priority = 20;
    runtime.RunFor(1.0);
    ASSERT_EQ(brain->liveCamera(), right);

    right->gameObject()->SetActive(false);
    // Twice the default blend time, so the view has settled before it is checked.
    runtime.RunFor(1.0);
    EXPECT_EQ(brain->liveCamera(), left);
    EXPECT_FLOAT_EQ(OutputX(), -5.0f);

    right->gameObject()->SetActive(true);
    runtime.RunFor(1.0);
    ASSERT_EQ(brain->liveCamera(), right);
    runtime.Destroy(right->gameObject());
    runtime.RunFor(1.0);
    EXPECT_EQ(brain->liveCamera(), left);
}

TEST_F(CameraRigBrainTest, EqualPrioritiesGoToTheCameraEnabledLast) {
    right->priority = 10;
    // The right view was created last, so enabling the left one again is what puts it ahead; the
    // second half swaps them back the same way.
    left->SetEnabled(false);
    left->SetEnabled(true);
    runtime.RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), left);
    right->SetEnabled(false);
    right->SetEnabled(true);
    runtime.RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), right);
}

TEST_F(CameraRigBrainTest, AnInterruptedBlendContinuesFromWhatIsOnScreen) {
    runtime.RunFrames(1);
    right->priority = 20;
    // About halfway through the blend, so the view is near the middle, far from both cameras.
    runtime.RunFor(0.25);
    float onScreen = OutputX();
    right->priority = 0;  // back to the left view mid-blend
    runtime.RunFrames(1);
    EXPECT_EQ(brain->liveCamera(), left);
    // The new blend starts from the view on screen; starting from the right camera's own pose
    // would jump to nearly 5.
    EXPECT_NEAR(OutputX(), onScreen, 0.1f);
    runtime.RunFor(1.0);
    EXPECT_FLOAT_EQ(OutputX(), -5.0f);
}

TEST_F(CameraRigBrainTest, WithoutRigCamerasTheRenderingCameraKeepsItsOwnPoseAndLens) {
    // The two views are withdrawn in different ways, one by disabling the component and one by
    // hiding its object; neither may be chosen.
    left->SetEnabled(false);
    right->gameObject()->SetActive(false);
    eye->transform.SetPosition({1.0f, 2.0f, 3.0f});
    camera->nearClipPlane = 0.5f;
    runtime.RunFrames(3);
    EXPECT_EQ(brain->liveCamera(), nullptr);
    CameraPose pose = brain->OutputPose();
    EXPECT_EQ(pose.position, glm::vec3(1.0f, 2.0f, 3.0f));
    // The test never sets this, so 60 is the camera's own default, untouched by the views' 50 and
    // 70.
    EXPECT_FLOAT_EQ(pose.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(pose.nearClip, 0.5f);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraRigBrainTest, ZeroBlendTimeCuts) {
    brain->blendTime = 0.0f;
    runtime.RunFrames(1);
    right->priority = 20;
    runtime.RunFrames(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(OutputX(), 5.0f);
}

TEST_F(CameraRigBrainTest, APausedGameHoldsTheBlendUnlessTheBrainIgnoresTimeScale) {
    runtime.RunFrames(1);
    Time::timeScale = 0.0f;
    right->priority = 20;
    // Time enough for two blends, yet at time scale zero the blend must not finish.
    runtime.RunFor(1.0);
    EXPECT_TRUE(brain->isBlending());
    // The same blend then resumes on unscaled time, with the game still paused.
    brain->ignoreTimeScale = true;
    runtime.RunFor(1.0);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(OutputX(), 5.0f);
    // The time scale is static and outlives the test, so a zero left here could freeze the tests
    // that follow.
    Time::timeScale = 1.0f;
}
