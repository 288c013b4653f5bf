/*
 * Checks how the achievement list turns stored progress into reached achievements, claim buttons,
 * rewards and a banner. Both tests write the furthest unlocked level to the preferences before
 * MakeList, since activating the list and stepping one frame is what makes it work out its state.
 * Results are then read back from the preferences, the widgets and the fixture's banner. The first
 * test walks a table of levels, and the second claims one reward and rebuilds the list over the
 * same preferences.
 */
#include "game/menu/Acheivement.h"

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiShine.h"
#include "game/foundation/SoundManager.h"
#include "tests/game/MetaGameFixture.h"

namespace {

class AcheivementTest : public MetaGameFixture {
protected:
    // The host stays inactive until its ten rows are filled in, so the list first wakes with its
    // references set. The achievement button is created outside the host, so destroying the list
    // does not remove it and callers destroy both.
    Acheivement* MakeList() {
        GameObject* host = GameObject::Create("Acheivements");
        host->SetActive(false);
        auto* list = host->AddComponent<Acheivement>();
        list->acheivementbutton = GameObject::Create("AcheivementButton");
        list->acheivementbutton->AddComponent<UiShine>();
        for (int k = 0; k < 10; ++k) {
            GameObject* row = GameObject::Create("Row" + std::to_string(k), host);
            list->claimButtons.push_back(GameObject::Create("Claim", row)->AddComponent<Button>());
            list->claimed.push_back(GameObject::Create("Claimed", row));
            list->rewardsText.push_back(GameObject::Create("Reward", row)->AddComponent<Text>());
            list->rewardsValue.push_back(1000 * (k + 1));
        }
        host->SetActive(true);
        rt.Step(0.01);
        return list;
    }
    // Reads the stored flags rather than the list, so a result shows what a later load would find.
    static std::vector<int> Reached() {
        std::vector<int> out;
        for (int k = 0; k < 10; ++k)
            if (Prefs::GetInt(PrefKeys::Acheivement(k)) == 1) out.push_back(k);
        return out;
    }
    // Banner sequences started by the last refresh: each shows the banner at once.
    bool BannerShown() const { return popUp->achievementUnlocked->activeSelf(); }
};

TEST_F(AcheivementTest, TheFurthestUnlockedLevelReachesTheirThresholdsOutOfIndexOrder) {
    struct Case {
        int levelLocked;
        std::vector<int> reached;
        bool shineOn;  // follows the last achievement of the list only
    };
    // The order matters here: 19 adds index 9, 20 adds index 5, and only the row for 23 has index
    // 3. A scan that stopped at the first unreached index would fail these rows.
    const Case cases[] = {
        {2, {}, false},
        {3, {0}, false},
        {18, {0, 1, 2, 4, 6, 7, 8}, false},
        {19, {0, 1, 2, 4, 6, 7, 8, 9}, true},
        {20, {0, 1, 2, 4, 5, 6, 7, 8, 9}, true},
        {23, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
    };
    for (const Case& c : cases) {
        // Drops the flags stored by the previous case, which would otherwise still count as
        // reached.
        Prefs::Close();
        Prefs::SetInt(PrefKeys::LevelLocked, c.levelLocked);
        Acheivement* list = MakeList();
        EXPECT_EQ(Reached(), c.reached) << "LevelLocked " << c.levelLocked;
        EXPECT_EQ(list->acheivementbutton->GetComponent<UiShine>()->enabled(), c.shineOn)
            << "LevelLocked " << c.levelLocked;
        EXPECT_EQ(BannerShown(), !c.reached.empty()) << "LevelLocked " << c.levelLocked;
        for (int k = 0; k < 10; ++k) {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), k) != c.reached.end();
            EXPECT_EQ(list->claimButtons[static_cast<size_t>(k)]->interactable, reached) << k;
        }
        EXPECT_EQ(list->rewardsText[4]->text, "5000");
        Destroy(list->acheivementbutton.get());
        Destroy(list->gameObject());
        rt.RunFor(3.5, 20);  // the banner goes back up
        EXPECT_FALSE(BannerShown());
    }
}

TEST_F(AcheivementTest, AReachedAchievementIsPaidOnceAndStaysClaimedOnLaterLoads) {
    GameObject* soundObject = GameObject::Create("Sound");
    soundObject->AddComponent<AudioSource>()->playOnAwake = false;
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->soundSource = soundObject->GetComponent<AudioSource>();
    sound->levelComplete = SoundRecipes::Get("levelComplete");
    Prefs::SetInt(PrefKeys::LevelLocked, 3);
    Acheivement* list = MakeList();

    list->ClaimRewards(1);  // not reached: refused whatever called it
    EXPECT_EQ(Cash(), 0);
    list->claimButtons[0]->onClick.Invoke();
    EXPECT_EQ(Cash(), 1000);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::AcheivementClaimed(0)), 1);
    EXPECT_FALSE(list->claimButtons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(list->claimed[0]->activeSelf());
    EXPECT_EQ(sound->soundSource->clip(), sound->levelComplete);
    // Calling the method directly goes past the hidden button, so the refusal has to come from the
    // stored claim.
    list->ClaimRewards(0);
    EXPECT_EQ(Cash(), 1000);

    // The preferences are kept this time, so the rebuilt list can know of the claim only from
    // them.
    Destroy(list->acheivementbutton.get());
    Destroy(list->gameObject());
    rt.Step(0.01);
    list = MakeList();
    EXPECT_FALSE(list->claimButtons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(list->claimed[0]->activeSelf());
    EXPECT_TRUE(BannerShown());  // a claimed achievement still announces itself at each refresh
    list->ClaimRewards(0);
    EXPECT_EQ(Cash(), 1000);
}

}  // namespace
