/*
 * Checks how pitch, roll and yaw are merged from a stick, directly set values and key axes, what
 * becomes of bad numbers, and that loading a scene recentres the result. The tests write to one or
 * more of these sources and read the merged axes back straight away, with no frame step in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/rig/CameraRigInput.h"

namespace {

class KeyAxes : public AxisSource {
public:
    float vertical = 0.0f, horizontal = 0.0f;
    float GetAxis(const std::string& name) const override {
        if (name == "Vertical") return vertical;
        if (name == "Horizontal") return horizontal;
        return 0.0f;
    }
};

class FlightInputAxesTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Declared after the runtime, so Current() is asked for only once a Runtime exists.
    FlightInputAxes& axes = FlightInputAxes::Current();
    KeyAxes keys;
};

}  // namespace

TEST_F(FlightInputAxesTest, TheSourceFurtherFromCentreWinsPerAxis) {
    axes.SetStandardAxes(&keys);
    axes.SetStick({0.3f, -0.2f});
    EXPECT_FLOAT_EQ(axes.roll(), 0.3f);
    EXPECT_FLOAT_EQ(axes.pitch(), -0.2f);
    keys.horizontal = -1.0f;  // the left arrow beats a light stick to the right
    keys.vertical = 0.1f;
    // Each axis is decided by size, not sign: -1.0 beats 0.3 on roll, while 0.1 loses to -0.2 on
    // pitch.
    EXPECT_FLOAT_EQ(axes.roll(), -1.0f);
    EXPECT_FLOAT_EQ(axes.pitch(), -0.2f);
    axes.SetDirect(0.0f, 0.0f, 0.7f);
    EXPECT_FLOAT_EQ(axes.yaw(), 0.7f);
    axes.invertPitch = true;
    // The direct pitch of 0 loses to the stick's -0.2, and the inversion then flips the winner.
    EXPECT_FLOAT_EQ(axes.pitch(), 0.2f);
}

TEST_F(FlightInputAxesTest, ReadsTheCameraRigsStandardAxesWhenNoneAreGiven) {
    CameraRigInput::Current().SetStandardAxes(&keys);
    keys.vertical = 0.5f;
    EXPECT_FLOAT_EQ(axes.pitch(), 0.5f);
    CameraRigInput::Current().SetStandardAxes(nullptr);
    EXPECT_FLOAT_EQ(axes.pitch(), 0.0f);
}

TEST_F(FlightInputAxesTest, BadValuesAreClampedOrCentredAndANewSceneCentresTheStick) {
    axes.SetStick({5.0f, std::nanf("")});
    EXPECT_FLOAT_EQ(axes.roll(), 1.0f);
    // NaN cannot be clamped to a side, so it reads as centre, while the finite 5.0 becomes 1.0.
    EXPECT_FLOAT_EQ(axes.pitch(), 0.0f);
    axes.SetDirect(-9.0f, 0.0f, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(axes.pitch(), -1.0f);
    // Infinity is centred like NaN, unlike the finite -9, which is clamped to -1.
    EXPECT_FLOAT_EQ(axes.yaw(), 0.0f);

    runtime.RegisterScene("next", [](Runtime&) {});
    runtime.LoadSceneNow("next");
    EXPECT_EQ(axes.stick(), glm::vec2(0.0f));
    // The direct pitch stood at -1 before the load, so a zero here shows that direct values are
    // reset along with the stick.
    EXPECT_FLOAT_EQ(axes.pitch(), 0.0f);
}
