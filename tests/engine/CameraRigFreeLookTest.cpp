#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraRigInput.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/rig/VirtualCamera.h"

namespace {

// Reads zero for every name but Horizontal2, so a test drives that one axis while the other names
// stay centred.
class FixedAxes : public AxisSource {
public:
    float horizontal = 0.0f;
    float GetAxis(const std::string& name) const override {
        return name == "Horizontal2" ? horizontal : 0.0f;
    }
};

// A plane at the origin flying toward -Z, chased by a free-look camera with rigid rings.
class CameraRigFreeLookTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the runtime comes first because the lines below call
    // it, and the plane precedes MakeChase, which stores its pointer.
    Runtime runtime;
    GameObject* plane = runtime.CreateObject("plane");
    GameObject* eye = runtime.CreateObject("rendering camera");
    CameraBrain* brain = eye->AddComponent<CameraBrain>();
    FreeLookCamera* chase = MakeChase();

    FreeLookCamera* MakeChase() {
        auto* camera = runtime.CreateObject("chase")->AddComponent<FreeLookCamera>();
        camera->follow = plane;
        camera->lookAt = plane;
        // With no damping the camera reaches its place within a single frame, so most tests can
        // compare exact positions after RunFrames(1).
        camera->followDamping = 0.0f;
        // The pairs are height, then radius: the middle ring {4, 20} puts the camera at y = 4, z =
        // 20 behind a plane at the origin.
        camera->topRig = {10.0f, 5.0f};
        camera->middleRig = {4.0f, 20.0f};
        camera->bottomRig = {0.0f, 10.0f};
        return camera;
    }
    glm::vec3 CameraPosition() const { return chase->transform().position(); }
    glm::vec3 Aim() const { return chase->transform().forward(); }
};

}  // namespace

TEST_F(CameraRigFreeLookTest, SitsBehindAndAboveOnTheMiddleRingLookingAtThePlane) {
    runtime.RunFrames(1);
    glm::vec3 p = CameraPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, 20.0f, 1e-4f);
    // The plane sits at the origin, so -p points from the camera to it. A dot product above 0.9999
    // allows an error of about 0.8 degrees.
    glm::vec3 toPlane = glm::normalize(-p);
    EXPECT_GT(glm::dot(Aim(), toPlane), 0.9999f);
    EXPECT_EQ(brain->liveCamera(), chase);
}

TEST_F(CameraRigFreeLookTest, OrbitAxesPlaceTheCamera) {
    struct Case {
        float x, y;
        glm::vec3 expected;
    };
    // The y axis blends neighbouring rings: 0.75 is halfway from the middle ring (4, 20) to the
    // top ring (10, 5), giving height 7 and radius 12.5. In the last row 450 - 360 = 90 and 7
    // becomes 1, so the top radius of 5 lies along -X.
    const Case cases[] = {
        {90.0f, 0.5f, {-20.0f, 4.0f, 0.0f}},  // swung to the plane's left
        {-90.0f, 0.5f, {20.0f, 4.0f, 0.0f}},  {180.0f, 0.5f, {0.0f, 4.0f, -20.0f}},  // in front
        {0.0f, 0.0f, {0.0f, 0.0f, 10.0f}},                                           // bottom ring
        {0.0f, 1.0f, {0.0f, 10.0f, 5.0f}},                                           // top ring
        {0.0f, 0.75f, {0.0f, 7.0f, 12.5f}},                                          // between middle and top
        {450.0f, 7.0f, {-5.0f, 10.0f, 0.0f}},  // wrapped to 90, clamped to the top ring
    };
    for (const Case& c : cases) {
        chase->xAxisValue = c.x;
        chase->yAxisValue = c.y;
        runtime.RunFrames(1);
        EXPECT_NEAR(glm::distance(CameraPosition(), c.expected), 0.0f, 1e-3f) << c.x << " " << c.y;
        // The wrapped range is open at -180 and closed at 180, so the row with 180 keeps its
        // value.
        EXPECT_GT(chase->xAxisValue, -180.0f);
        EXPECT_LE(chase->xAxisValue, 180.0f);
    }
}

TEST_F(CameraRigFreeLookTest, StaysBehindThePlaneAsItTurnsButNotAsItBanks) {
    plane->transform.SetEulerAngles({0.0f, 90.0f, 0.0f});  // now flying toward -X
    runtime.RunFrames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(20.0f, 4.0f, 0.0f)), 0.0f, 1e-3f);
    plane->transform.SetEulerAngles({0.0f, 90.0f, 60.0f});  // banked hard
    runtime.RunFrames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(20.0f, 4.0f, 0.0f)), 0.0f, 1e-3f);
    // A vertical nose has no horizontal part to take a heading from, which is why this pose gets
    // its own check and a looser tolerance.
    plane->transform.SetEulerAngles({90.0f, 0.0f, 0.0f});  // nose straight up: heading kept from its belly
    runtime.RunFrames(1);
    EXPECT_NEAR(CameraPosition().z, 20.0f, 1e-2f);
}

TEST_F(CameraRigFreeLookTest, DampedFollowLagsThenCatchesUp) {
    chase->followDamping = 0.3f;
    runtime.RunFrames(1);
    plane->transform.SetPosition({0.0f, 0.0f, -30.0f});
    runtime.RunFrames(1);
    // The undamped spot would now be z = -10, that is -30 + 20, so staying above 15 shows the lag.
    EXPECT_GT(CameraPosition().z, 15.0f);  // still near where the plane was
    runtime.RunFor(3.0);
    EXPECT_NEAR(CameraPosition().z, -10.0f, 0.05f);
    // The snap is requested before the frame that sees the jump. That frame then lands exactly on
    // 100 + 20 = 120 although damping is still 0.3.
    chase->SnapNextUpdate();
    plane->transform.SetPosition({0.0f, 0.0f, 100.0f});
    runtime.RunFrames(1);
    EXPECT_NEAR(CameraPosition().z, 120.0f, 1e-3f);
}

TEST_F(CameraRigFreeLookTest, LookAxesComeFromTheStandardInputUntilAReaderIsInstalled) {
    FixedAxes axes;
    axes.horizontal = 1.0f;
    CameraRigInput& input = CameraRigInput::Current();
    // The input receives the address of a local, so the test ends by setting the axes to nullptr
    // before that local goes out of scope.
    input.SetStandardAxes(&axes);
    runtime.RunFor(0.5);
    EXPECT_NEAR(chase->xAxisValue, 90.0f, 2.0f);  // 180 degrees a second at full input

    // A feeder installs its own reader; it goes with its owner.
    GameObject* feederObject = runtime.CreateObject("feeder");
    // The installed reader takes over from the standard axes: -0.5 * 180 degrees * 0.5 s = -45.
    // The angle then goes from about 90 to 45 and later to 135, which stays clear of the wrap at
    // 180.
    input.SetAxisReader([](const std::string& name) { return name == "Horizontal2" ? -0.5f : 0.0f; },
                        feederObject);
    float before = chase->xAxisValue;
    runtime.RunFor(0.5);
    EXPECT_NEAR(chase->xAxisValue, before - 45.0f, 2.0f);
    runtime.Destroy(feederObject);
    runtime.RunFrames(1);
    EXPECT_FALSE(input.hasCustomReader());
    before = chase->xAxisValue;
    runtime.RunFor(0.5);
    EXPECT_NEAR(chase->xAxisValue, before + 90.0f, 2.0f);
    input.SetStandardAxes(nullptr);
}

TEST_F(CameraRigFreeLookTest, BadAxisValuesReadAsCentred) {
    CameraRigInput& input = CameraRigInput::Current();
    input.SetAxisReader([](const std::string&) { return std::numeric_limits<float>::quiet_NaN(); }, nullptr);
    runtime.RunFor(0.2);
    EXPECT_FLOAT_EQ(chase->xAxisValue, 0.0f);
    // The exception must be absorbed during the frame and read as zero; if it escaped, RunFor
    // would throw and the test would fail.
    input.SetAxisReader([](const std::string&) -> float { throw std::runtime_error("panel gone"); }, nullptr);
    runtime.RunFor(0.2);
    EXPECT_FLOAT_EQ(chase->xAxisValue, 0.0f);
    EXPECT_TRUE(std::isfinite(CameraPosition().x));
    // Huge values are full deflection, not a spin.
    chase->axisReader = [](const std::string&) { return 1e9f; };
    // The camera's own reader wins over the shared one, which still throws here. 1e9 counts as 1,
    // so half a second gives 180 * 0.5 = 90.
    runtime.RunFor(0.5);
    EXPECT_NEAR(chase->xAxisValue, 90.0f, 2.0f);
}

TEST_F(CameraRigFreeLookTest, RecentersBehindThePlaneAfterTheLookInputStops) {
    chase->recenterAfter = 1.0f;
    chase->recenterTime = 0.5f;
    chase->xAxisValue = 120.0f;
    // 0.9 s is still inside the 1 s wait, so the angle must be untouched. The next 2 s end 1.9 s
    // past the wait, well beyond the 0.5 s recentring time.
    runtime.RunFor(0.9);
    EXPECT_FLOAT_EQ(chase->xAxisValue, 120.0f);
    runtime.RunFor(2.0);
    EXPECT_NEAR(chase->xAxisValue, 0.0f, 0.5f);
}

TEST_F(CameraRigFreeLookTest, VirtualCameraBindingsPlaceItsOffset) {
    auto* view = runtime.CreateObject("wing view")->AddComponent<VirtualCamera>();
    view->follow = plane;
    view->followOffset = {0.0f, 0.0f, 10.0f};
    view->priority = 50;
    plane->transform.SetEulerAngles({30.0f, 90.0f, 0.0f});  // nose up 30, heading -X
    struct Case {
        CameraBinding binding;
        glm::vec3 expected;
    };
    const float c30 = std::cos(glm::radians(30.0f)) * 10.0f, s30 = std::sin(glm::radians(30.0f)) * 10.0f;
    // World ignores the plane's rotation. TargetHeading applies just the yaw of 90, turning +Z
    // into +X. TargetFrame adds the pitch of 30, giving 10 * cos 30 = 8.66 along X and 10 * sin 30
    // = 5 downward.
    const Case cases[] = {
        {CameraBinding::World, {0.0f, 0.0f, 10.0f}},
        {CameraBinding::TargetHeading, {10.0f, 0.0f, 0.0f}},
        {CameraBinding::TargetFrame, {c30, -s30, 0.0f}},  // behind and below a climbing plane
    };
    for (const Case& c : cases) {
        view->binding = c.binding;
        runtime.RunFrames(1);
        EXPECT_NEAR(glm::distance(view->transform().position(), c.expected), 0.0f, 1e-3f);
    }
    // The brain must prefer priority 50 to the chase camera, whose priority is left at its
    // default.
    EXPECT_EQ(brain->liveCamera(), view);
    // Without a look-at target the view keeps its own rotation.
    EXPECT_NEAR(glm::dot(view->transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
}

// A hill behind the plane (a static box rising to 12 m where the camera would be): with a clearance the
// camera stays that far above it; a moving body there (another plane) does not lift it; without one it
// goes where the ring puts it.
TEST_F(CameraRigFreeLookTest, WithAGroundClearanceItStaysAboveTheHillBehind) {
    GameObject* hill = runtime.CreateObject("hill");
    hill->AddComponent<BoxCollider>()->size = {40.0f, 24.0f, 10.0f};
    hill->transform.SetPosition({0.0f, 0.0f, 20.0f});  // top at 12 m, around the middle ring's spot
    struct Case {
        float clearance;
        bool hillMoves;
        float height;
    };
    for (Case c : {Case{0.0f, false, 4.0f}, Case{3.0f, false, 15.0f}, Case{3.0f, true, 4.0f}}) {
        if (c.hillMoves && !hill->GetComponent<Rigidbody>())
            hill->AddComponent<Rigidbody>()->isKinematic = true;
        chase->groundClearance = c.clearance;
        runtime.RunFrames(2);
        EXPECT_NEAR(CameraPosition().y, c.height, 1e-3f) << "clearance " << c.clearance;
    }
}
