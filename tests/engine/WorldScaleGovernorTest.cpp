/*
 * Replays scripted frame times into a WorldScaleGovernor and checks the scale it ends on. Each
 * case lists stretches of equal frames, fed in order to one fresh governor, so a later stretch
 * starts from the state the earlier ones left. Only the final scale is compared, not the path to
 * it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/WorldScaleGovernor.h"

namespace {

struct Stretch {
    double frameSeconds;
    // Consecutive FrameTook calls, with no real waiting: 600 frames of 0.008 s stand for 4.8 s of
    // play.
    int frames;
};

struct GovernorCase {
    const char* what;
    std::vector<Stretch> stretches;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GovernorCase.
void PrintTo(const GovernorCase& c, std::ostream* out) {
    *out << c.what;
}

class WorldScaleGovernorTest : public ::testing::TestWithParam<GovernorCase> {};

TEST_P(WorldScaleGovernorTest, SettlesOnTheScaleTheFrameTimesAllow) {
    WorldScaleGovernor governor;
    for (const Stretch& s : GetParam().stretches)
        for (int i = 0; i < s.frames; ++i)
            governor.FrameTook(s.frameSeconds);
    EXPECT_FLOAT_EQ(governor.scale(), GetParam().expected) << GetParam().what;
}

// About 16.7 ms; k60 * 0.9 is 15 ms, just under the budget.
constexpr double k60 = 1.0 / 60.0;

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldScaleGovernorTest,
    ::testing::Values(
        GovernorCase{"fast frames keep every pixel", {{0.008, 600}}, 1.0f},
        GovernorCase{"a frame on the budget keeps every pixel", {{k60, 600}}, 1.0f},
        GovernorCase{"slow frames step down to the floor and stay", {{0.040, 600}}, 0.5f},
        GovernorCase{
            "a short stutter is smoothed away", {{k60 * 0.9, 100}, {0.050, 3}, {k60 * 0.9, 100}}, 1.0f},
        GovernorCase{
            "a scene load's long frame is ignored", {{k60 * 0.9, 60}, {2.0, 1}, {k60 * 0.9, 60}}, 1.0f},
        GovernorCase{"room to spare steps back up", {{0.040, 300}, {0.008, 600}}, 1.0f},
        // A display that waits for its refresh shows every frame on the budget: after a steady stretch
        // a step up is tried; when it makes the frames slow again it is taken back.
        GovernorCase{"tries a step up after a steady stretch", {{0.030, 120}, {k60, 2000}}, 1.0f},
        GovernorCase{"a step up that did not hold is taken back", {{0.030, 300}, {0.030, 1500}}, 0.5f}),
    [](const ::testing::TestParamInfo<GovernorCase>& info) {
        // GoogleTest accepts only unique names of letters, digits and underscores, so "a scene
        // load's long frame is ignored" becomes ASceneLoadSLongFrameIsIgnored.
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c; ++c) {
            // The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(*c))) {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        }
        return name;
    });

}  // namespace
