#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/WebProbe.h"
#include "engine/ui/Button.h"
#include "tests/engine/UiTestScene.h"

namespace {

// The browser test presses the page where the probe says; a wrong point is a touch on nothing.
class WebProbeTest : public ::testing::Test {
protected:
    UiTestScene scene{{844.0f, 390.0f}};
    WebProbe probe{scene.rt};
    int clicks = 0;
    Button* play = nullptr;

    void SetUp() override {
        play = scene.Panel("Play", nullptr, {600.0f, 40.0f}, {200.0f, 80.0f})->AddComponent<Button>();
        play->onClick.AddListener([this] { ++clicks; });
        scene.Frame();
    }
    nlohmann::json Ask(const std::string& request) { return nlohmann::json::parse(probe.Answer(request)); }
};

TEST_F(WebProbeTest, APressPointCountsFromTheTopLeftAndLandsOnTheButton) {
    const nlohmann::json where = Ask("press Canvas/Play");
    ASSERT_TRUE(where.contains("x")) << where.dump();
    EXPECT_EQ(where["width"], 844.0);
    EXPECT_EQ(where["height"], 390.0);
    // The button sits low on the screen: from the top that is far down.
    EXPECT_FLOAT_EQ(where["x"].get<float>(), 700.0f);
    EXPECT_FLOAT_EQ(where["y"].get<float>(), 390.0f - 80.0f);
    scene.Tap({where["x"].get<float>(), where["y"].get<float>()});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WebProbeTest, WhatCanNotBePressedSaysWhy) {
    // Covered by a later panel, then hidden: no point, a reason the test can print.
    scene.Panel("Cover", nullptr, {0.0f, 0.0f}, {844.0f, 390.0f});
    scene.Frame();
    EXPECT_NE(Ask("press Canvas/Play").value("why", "").find("covered by Canvas/Cover"), std::string::npos);
    play->gameObject()->SetActive(false);
    const nlohmann::json hidden = Ask("press Canvas/Play");
    EXPECT_FALSE(hidden.contains("x"));
    EXPECT_FALSE(hidden.value("why", "").empty());
    EXPECT_FALSE(Ask("press Canvas/Missing").value("why", "").empty());
}

TEST_F(WebProbeTest, AConditionIsAnsweredWithWhatIsSeen) {
    const nlohmann::json shown = Ask("expect shown Canvas/Play");
    EXPECT_EQ(shown["held"], true);
    play->gameObject()->SetActive(false);
    const nlohmann::json hidden = Ask("expect shown Canvas/Play");
    EXPECT_EQ(hidden["held"], false);
    EXPECT_FALSE(hidden["seen"].get<std::string>().empty());
}

// Only one question at a time, and only these two kinds: anything else is refused, not acted on.
TEST_F(WebProbeTest, OtherRequestsAreRefused) {
    for (const char* request :
         {"", "wait 1", "press Canvas/Play\npress Canvas/Play", "tap 10 10", "fly away"}) {
        SCOPED_TRACE(request);
        const nlohmann::json answer = Ask(request);
        EXPECT_TRUE(answer.contains("error")) << answer.dump();
    }
    EXPECT_EQ(clicks, 0);
}

}  // namespace
