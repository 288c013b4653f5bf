/*
 * Drives the pop-up notices and the rating panel through their public calls and reads back what a
 * player would see: texts, visible buttons, star sprites and time scale. The scene objects come
 * from MetaGameFixture, to which RatingTest adds a panel of its own. Several effects end only some
 * frames after the call, so the tests check the state at once, run the runtime for a while and
 * check again. The order of calls within a test matters, as each step starts from what the last
 * one left.
 */
#include "engine/effects/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "game/menu/Rating.h"
#include "tests/game/MetaGameFixture.h"

namespace {

class PopUpTest : public MetaGameFixture {};

TEST_F(PopUpTest, EveryNoticeSaysItsOwnTextUnderOneHeadingWithItsCloseButton) {
    // One notice: the call that shows it, its exact text, and which of the two close buttons
    // belongs to it.
    struct Case {
        std::function<void(PopUpManager&)> show;
        std::string text;
        bool interstitialClose;
    };
    const Case cases[] = {
        {[](PopUpManager& p) { p.Reward2x(); }, "YOUR REWARD HAVE BEEN DOUBLED", false},
        {[](PopUpManager& p) { p.UnlockPlane(); }, "YOU HAVE UNLOCKED THIS PLANE", false},
        {[](PopUpManager& p) { p.TryThisPlane(); }, "YOU HAVE RECIEVED TRIAL OF THIS PLANE ENJOY YOUR TRIAL",
         false},
        {[](PopUpManager& p) { p.ClaimPlaneReward(); }, "YOU HAVE BEEN REWARDED A PLANE", false},
        {[](PopUpManager& p) { p.ClaimReward(5000); }, "YOU HAVE BEEN REWARDED 5000 COINS", true},
        {[](PopUpManager& p) { p.RewindReward(); }, "YOU HAVE SUCESSFULLY GET BACK TO NEAR THE CHECKPOINT",
         false},
    };
    for (const Case& c : cases) {
        c.show(*popUp);  // shown over the last one: replaces its texts and its close button
        EXPECT_EQ(popUp->heading->text, "CONGRATULATION");
        EXPECT_EQ(Message(), c.text);
        EXPECT_TRUE(popUp->popUpPanel->activeSelf());
        // The two checks together demand exactly one visible close button, so a notice must also
        // hide the one its predecessor showed.
        EXPECT_EQ(popUp->CloseButtonDailyReward->activeSelf(), c.interstitialClose) << c.text;
        EXPECT_EQ(popUp->CloseButtonSimple->activeSelf(), !c.interstitialClose) << c.text;
    }
}

TEST_F(PopUpTest, TheRewindNoticeFreezesTheFlightUntilClosedAndTheCoinNoticeClosesAfterItsInterstitial) {
    popUp->RewindReward();
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Frames go on running at time scale 0, which shows that the freeze does not wear off by
    // itself.
    rt.RunFor(1.0, 20);
    EXPECT_EQ(Time::timeScale, 0.0f);
    popUp->BackFromPopUp();
    EXPECT_FALSE(popUp->popUpPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);

    popUp->ClaimReward(2000);
    // Unlike BackFromPopUp above, this close button does not hide the panel within the call; that
    // takes further frames.
    popUp->BackFromPopUp2();
    EXPECT_TRUE(popUp->popUpPanel->activeSelf());  // until the ads manager's flow ends
    rt.RunFor(0.2, 20);
    EXPECT_FALSE(popUp->popUpPanel->activeSelf());
}

TEST_F(PopUpTest, TheAchievementBannerSlidesDownWaitsAndGoesBackUp) {
    GameObject* banner = popUp->achievementUnlocked.get();
    // Two slides on one object, told apart by id: y = 200 is the resting place and y = 0 the shown
    // position.
    for (auto [id, fromY, toY] : {std::tuple{"movedown", 200.0f, 0.0f}, std::tuple{"moveup", 0.0f, 200.0f}}) {
        auto* slide = banner->AddComponent<Tween>();
        slide->id = id;
        // With this off, a slide starts at its own from value and not wherever the banner happens
        // to be.
        slide->startFromCurrent = false;
        slide->from = {0, fromY, 0, 0};
        slide->to = {0, toY, 0, 0};
        slide->duration = 0.5f;
        // The slides must wait for the notice to start them; playing at once, both would move the
        // same banner.
        slide->autoplay = false;
    }
    popUp->NewAchievementUnlocked();
    popUp->NewAchievementUnlocked();  // in the same frame: they run in step
    EXPECT_TRUE(banner->activeSelf());
    // After 1.0 s the half-second slide down is over and the banner rests at 0. By 2.6 s it is
    // back at 200 but still active, and by 3.1 s it has been switched off.
    rt.RunFor(1.0, 20);
    EXPECT_NEAR(banner->transform.localPosition.y, 0.0f, 1e-3f);
    rt.RunFor(1.6, 20);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_NEAR(banner->transform.localPosition.y, 200.0f, 1e-3f);
    rt.RunFor(0.5, 20);
    EXPECT_FALSE(banner->activeSelf());
}

class RatingTest : public MetaGameFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because Hidden, ads and rt, used below and in the tests,
        // belong to the fixture.
        MetaGameFixture::SetUp();
        // Opened addresses are only recorded, so a test can read the store link back without
        // leaving the program.
        Application::SetOpenURLRecordOnly(true);
        Application::SetPlatform(RuntimePlatform::Android);
        GameObject* host = GameObject::Create("Rating");
        rating = host->AddComponent<Rating>();
        rating->rateUs = Hidden("RateUsPanel", host);
        rating->filled = "star";
        rating->Empty = "ring";
        for (int k = 0; k < 5; ++k) {
            GameObject* star = GameObject::Create("Star" + std::to_string(k), rating->rateUs.get());
            star->AddComponent<UiImage>();
            // Only the last three stars get a Glow child, so GetChild(0) is valid from index 2 on.
            if (k >= 2) GameObject::Create("Glow", star);
            rating->Stars.push_back(star);
        }
        rating->StarAnimator = rating->rateUs->AddComponent<Animator>();
        rating->rateUsButton = GameObject::Create("RateButton", rating->rateUs.get());
        rating->CloseButton = GameObject::Create("Close", rating->rateUs.get());
        rt.Step(0.01);
    }
    // Draws the row as text, one character per star: after StarSelected(1) it reads "**...". Any
    // sprite other than "star" counts as unlit.
    std::string Lit() const {
        std::string out;
        for (auto& star : rating->Stars)
            out += star->GetComponent<UiImage>()->sprite == "star" ? '*' : '.';
        return out;
    }
    Rating* rating = nullptr;
};

TEST_F(RatingTest, AnyTapLightsUpToThatStarAndTheRateButtonOpensTheStorePageWhateverTheRating) {
    rating->OpenRateus();
    EXPECT_TRUE(rating->rateUs->activeSelf());
    EXPECT_FALSE(rating->rateUsButton->activeSelf());
    EXPECT_TRUE(rating->StarAnimator->enabled());
    EXPECT_TRUE(ads->wantsMREC());
    // Star numbers start at 0, so this is a rating of one star.
    rating->StarSelected(0);
    EXPECT_EQ(Lit(), "*....");
    EXPECT_TRUE(rating->rateUsButton->activeSelf());
    EXPECT_TRUE(rating->CloseButton->activeSelf());
    EXPECT_FALSE(rating->StarAnimator->enabled());
    // The third star's glow is off although that star was not the one tapped.
    EXPECT_FALSE(rating->Stars[2]->GetChild(0)->activeSelf());
    rating->StarSelected(2);
    rating->StarSelected(4);
    EXPECT_EQ(Lit(), "*****");
    // Going from five stars down to two must also clear the ones above the new choice.
    rating->StarSelected(1);
    EXPECT_EQ(Lit(), "**...");
    rating->RateUs();
    EXPECT_FALSE(rating->rateUs->activeSelf());
    // The rating at this point is two stars, and the store page opens all the same.
    EXPECT_EQ(Application::LastOpenedURL(), "market://details?id=" + Application::Identifier());
    // Leaving the panel swaps the ad that OpenRateus asked for back to the left banner.
    EXPECT_FALSE(ads->wantsMREC());
    EXPECT_TRUE(ads->wantsLeftBanner());
}

TEST_F(RatingTest, ClosingWithTheInterstitialHidesThePanelWhenTheFlowEnds) {
    rating->OpenRateus();
    rating->StarSelected(3);
    rating->CloseRateUs();
    EXPECT_EQ(Lit(), "****.");
    // Closing neither hides the panel nor resets the stars within the call; both are seen only
    // after more frames.
    EXPECT_TRUE(rating->rateUs->activeSelf());
    rt.RunFor(0.2, 20);
    EXPECT_FALSE(rating->rateUs->activeSelf());
    rating->OpenRateus();
    EXPECT_EQ(Lit(), "**...");  // the first two stay lit after any close
}

}  // namespace
