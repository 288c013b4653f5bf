/*
 * Checks the engine's random numbers, device clock and application facts through their static
 * interfaces. Since that state is shared by the whole process, the random tests seed before they
 * draw, the clock test removes its override and offset before it ends, and the application tests
 * reset to defaults both before and after. Links go through OpenURL in one of two ways: recorded
 * only, which the fixture sets by default, or handed to an opener program that the test chooses.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

// Counts faces in an ordered map, so its first and last keys are the lowest and highest values
// drawn.
TEST(RandomTest, IntRangeIncludesBothEndsAndNothingElse) {
    Random::Seed(24);
    std::map<int, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[Random::Range(1, 6)];
    // Has to stop the test on failure, since the checks below read the first and last entries and
    // rely on the map not being empty.
    ASSERT_EQ(counts.size(), 6u) << "only 1 to 6, each of them";
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 6);
    for (const auto& [face, count] : counts) {
        // An even split is 10000 per face and the margin is 1000. The fixed seed makes the counts
        // the same on each run.
        EXPECT_NEAR(count, kDraws / 6, kDraws / 60) << "face " << face;  // within 10% of even
    }
}

// Covers the ranges where simple arithmetic goes wrong: a single value, reversed ends and the
// limits of int.
TEST(RandomTest, IntRangeEdges) {
    Random::Seed(7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(Random::Range(-3, -3), -3);
        const int swapped = Random::Range(5, 1);
        EXPECT_TRUE(swapped >= 1 && swapped <= 5) << swapped;
        // This range holds 2^32 values, one more than a 32-bit unsigned number can express, so its
        // size needs a wider type.
        const int anyInt = Random::Range(INT_MIN, INT_MAX);
        (void)anyInt;  // the full span must not overflow (the sanitizers watch this)
        // The upper end is included, so an implementation that adds 1 to it in int would overflow
        // here.
        const int pair = Random::Range(INT_MAX - 1, INT_MAX);
        EXPECT_TRUE(pair == INT_MAX - 1 || pair == INT_MAX);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    // Mixes whole numbers, ranged floats and plain values in one list, so the sequence must repeat
    // across all three kinds of draw, not just within one.
    auto draw = [](uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> values;
        for (int i = 0; i < 100; ++i) {
            values.push_back(float(Random::Range(0, 1000)));
            values.push_back(Random::Range(-2.0f, 2.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    // Guards against a generator that gets stuck on a zero state or quietly replaces seed 0 with
    // 1.
    EXPECT_NE(draw(0), draw(1)) << "a zero seed is as good as any";
}

TEST(RandomTest, FloatsStayWithinTheirInclusiveBounds) {
    Random::Seed(3);
    // Each starts at the opposite end, so the first draw replaces both.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::Value();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = Random::Range(10.0f, 20.0f);
        ASSERT_TRUE(ranged >= 10.0f && ranged <= 20.0f) << ranged;
        // Reversed float bounds are accepted like reversed integer ones and give values between
        // the two.
        const float reversed = Random::Range(1.0f, -1.0f);
        ASSERT_TRUE(reversed >= -1.0f && reversed <= 1.0f) << reversed;
    }
    // Staying in bounds is not enough, as a constant 0.5 would pass. 20000 draws should come
    // within a thousandth of both ends.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

// Goes through three states: following the system, pinned to a fixed time, and following the
// system with an offset.
TEST(DeviceClockTest, FollowsTheSystemClockUnlessPinned) {
    DeviceClock::Override(std::nullopt);
    EXPECT_FALSE(DeviceClock::IsOverridden());
    // The two clocks are read one after the other, so a few seconds of difference are allowed for
    // a slow machine.
    EXPECT_NEAR(double(DeviceClock::Now()), double(std::time(nullptr)), 5.0);

    DeviceClock::Override(1767225600);
    EXPECT_EQ(DeviceClock::Now(), 1767225600);
    // Advancing a pinned clock moves it by exactly that amount, which is why these checks need no
    // margin.
    DeviceClock::Advance(24 * 3600);
    EXPECT_EQ(DeviceClock::Now(), 1767225600 + 24 * 3600);
    DeviceClock::Override(std::nullopt);
    EXPECT_NEAR(double(DeviceClock::Now()), double(std::time(nullptr)), 5.0);
    // A clock set a day ahead keeps running, a day ahead.
    DeviceClock::SetSystemOffset(86400);
    // An offset is not an override: the clock still follows the system and only the difference is
    // fixed.
    EXPECT_FALSE(DeviceClock::IsOverridden());
    EXPECT_NEAR(double(DeviceClock::Now()), double(std::time(nullptr) + 86400), 5.0);
    DeviceClock::SetSystemOffset(0);
}

// Resets on both sides of each test, so neither values left by earlier code nor those set here
// leak across.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetToDefaults();
        // Keeps the tests from opening a real browser; those that need a process turn it off
        // themselves.
        Application::SetOpenURLRecordOnly(true);
    }
    void TearDown() override { Application::ResetToDefaults(); }
};

TEST_F(ApplicationTest, DefaultsDescribeAnAndroidPhoneAndEveryFactCanBeSet) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::Identifier(), "com.hangar24.game");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ViaLocalArea);
    // Memory size and device model are only checked for being present, so their defaults can
    // change without breaking this test.
    EXPECT_GT(Application::SystemMemorySizeMB(), 0);
    EXPECT_FALSE(Application::DeviceModel().empty());
    EXPECT_FALSE(Application::IsQuitRequested());

    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    Application::SetIdentifier("com.example.other");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetSystemMemorySizeMB(1024);
    Application::SetDeviceModel("samsung SM-J200F");
    Application::SetSleepTimeout(Application::NeverSleep);
    Application::Quit();
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::Identifier(), "com.example.other");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::SystemMemorySizeMB(), 1024);
    EXPECT_EQ(Application::DeviceModel(), "samsung SM-J200F");
    EXPECT_EQ(Application::SleepTimeout(), Application::NeverSleep);
    EXPECT_TRUE(Application::IsQuitRequested());

    // Also clears the quit request, which otherwise would still be standing for whatever runs
    // next.
    Application::ResetToDefaults();
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Application::IsQuitRequested());
}

// The scheme must be on the list whatever its case, something must follow it, and spaces or line
// breaks anywhere refuse the link.
TEST_F(ApplicationTest, OpenURLAcceptsWebPagesAndStoreLinksOnly) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.hangar24.game", true},
        {"http://example.com/privacy", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=com.hangar24.game", true},
        {"itms-apps://itunes.apple.com/app/id123456", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://comment%0Aalert(1)", false},
        {"ftp://example.com/", false},
        {"intent://scan/#Intent;end", false},
        {"", false},
        {"https://", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {" https://example.com/", false},
    };
    for (const Case& c : cases) {
        Application::SetOpenURLRecordOnly(true);
        // A refused link must leave the last opened one in place. The accepted rows come first, so
        // for the refused ones this is a real link and not an empty string.
        const std::string before = Application::LastOpenedURL();
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        EXPECT_EQ(Application::LastOpenedURL(), c.accepted ? c.url : before) << c.url;
        if (!c.accepted) {
            // Exactly one line per refusal. The capture is created anew for each row, so earlier
            // warnings do not count.
            ASSERT_EQ(log.Lines().size(), 1u) << c.url;
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        }
    }
}

TEST_F(ApplicationTest, ShellCharactersInALinkReachTheOpenerAsPlainText) {
    TempFolder folder;
    const std::string received = folder / "received";
    const std::string marker = folder / "pwned";
    // The opener writes its one argument to a file; a shell reading the link would create the marker.
    Application::SetOpenURLRecordOnly(false);
    // With sh -c the first argument after the script becomes $0, here the output file, and the
    // link added by OpenURL becomes $1.
    Application::SetURLOpener({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", received});
    // Uses ${IFS} where a shell command would have a space, because OpenURL refuses links that
    // contain spaces.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + marker + ")&r=`touch${IFS}" + marker +
                            "`;touch${IFS}" + marker + "|touch${IFS}" + marker + "&&'\"<>";
    ASSERT_TRUE(Application::OpenURL(url));
    // The opener runs as a separate process, so its file may not be complete until this returns.
    Application::WaitForOpeners();
    EXPECT_EQ(ReadFileBytes(received), url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ApplicationTest, AMissingOpenerIsLoggedNotFatal) {
    Application::SetOpenURLRecordOnly(false);
    Application::SetURLOpener({"/nonexistent/hangar24-opener"});
    LogCapture log;
    // True means the link was accepted, not that a program started; the failure to start shows up
    // only in the log.
    EXPECT_TRUE(Application::OpenURL("https://example.com/"));
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/");
    bool reported = false;
    // Looks through all captured lines, so other messages may come before or after the one
    // expected.
    for (const LogLine& line : log.Lines())
        reported |= line.text.find("could not start") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
