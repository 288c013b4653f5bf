#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/data/GameData.h"
#include "content/scenes/RewardPayers.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpManager.h"

// What the meta-game's components lean on, as a small menu scene: stored settings in memory, a pinned
// device clock, the pop-ups, the ads manager (without network: every ad call takes its no-ad path)
// and the menu controller for the coin credit. The menu controller sits on a hidden object, so none
// of its own start-up runs: the tests see only what the component under test does.
class MetaGameFixture : public ::testing::Test {
protected:
    // 2027-01-01 10:00:00 UTC.
    static constexpr int64_t kNewYear = 1798797600;

    void SetUp() override {
        Prefs::Close();
        DeviceClock::Override(kNewYear);
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        RewardPayers::RegisterStore(*ads);  // as the scenes' services builder registers it

        GameObject* popUpObject = GameObject::Create("PopUpManager");
        popUp = popUpObject->AddComponent<PopUpManager>();
        ServicesBuilder::SetNotices(
            *popUp, GameTexts::Parse(GameData::ReadFile(GameData::DefaultFolder(), GameTexts::kName)));
        popUp->heading = popUpObject->AddComponent<Text>();
        popUp->message = GameObject::Create("Message", popUpObject)->AddComponent<Text>();
        popUp->popUpPanel = Hidden("PopUpPanel", popUpObject);
        popUp->CloseButtonSimple = Hidden("CloseSimple", popUpObject);
        popUp->CloseButtonDailyReward = Hidden("CloseDaily", popUpObject);
        popUp->achievementUnlocked = Hidden("AchievementUnlocked", popUpObject);

        GameObject* menuObject = GameObject::Create("Menu");
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<MenuManager>();
        MenuManager::instance = menu;
        rt.Step(0.01);
    }
    void TearDown() override { DeviceClock::Override(std::nullopt); }

    static GameObject* Hidden(const std::string& name, GameObject* parent) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetActive(false);
        return object;
    }
    static int Cash() { return Prefs::GetInt(PrefKeys::Cash); }
    std::string Message() const { return popUp->message->text; }

    Runtime rt;
    AdsManager* ads = nullptr;
    PopUpManager* popUp = nullptr;
    MenuManager* menu = nullptr;
};
