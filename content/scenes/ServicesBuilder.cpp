#include "content/scenes/ServicesBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/PopUpManager.h"

void ServicesBuilder::Build(const GameData& data) {
    BuildSoundPlayers();
    BuildPopUp();
    if (!AdsManager::instance) BuildAdsManager(data);
}

void ServicesBuilder::BuildSoundPlayers() {
    GameObject* soundObject = GameObject::Create("SoundManager");
    auto* source = soundObject->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->soundSource = source;
    sound->buttonClickSound = SoundRecipes::Get("click");
    sound->checkPointSound = SoundRecipes::Get("checkpoint");
    sound->alarmSound = SoundRecipes::Get("alarm");
    sound->levelComplete = SoundRecipes::Get("levelComplete");
    sound->levelFail = SoundRecipes::Get("levelFail");
    sound->starSound = SoundRecipes::Get("star");
    sound->planeExplosion = SoundRecipes::Get("explosion");
    sound->waterSpray = SoundRecipes::Get("waterSpray");
    sound->helpSound = SoundRecipes::Get("helpVoice");
    sound->engineExplode = SoundRecipes::Get("engineExplode");

    GameObject* musicObject = GameObject::Create("MusicManager");
    auto* musicSource = musicObject->AddComponent<AudioSource>();
    musicSource->playOnAwake = false;
    musicSource->SetLoop(true);
    auto* music = musicObject->AddComponent<MusicManager>();
    music->musicSource = musicSource;
    music->mainMenuSound = SoundRecipes::Get("menuMusic");
}

void ServicesBuilder::BuildPopUp() {
    Canvas* canvas = UiKit::MakeCanvas("PopUpCanvas", 35);
    auto* popUp = canvas->gameObject()->AddComponent<PopUpManager>();
    GameObject* panel = UiKit::ModalBackdrop("PopUpPanel", canvas->gameObject());
    GameObject* card = UiKit::Panel("Card", panel, UiBox::Centered({900.0f, 520.0f}), UiTheme::kPanelSolid,
                                    UiTheme::kRadius);
    popUp->heading =
        UiKit::Label("Heading", card, UiBox::At({0.5f, 1.0f}, {0.0f, -50.0f}, {820.0f, 100.0f}), "",
                     UiTheme::kTitleSize * 0.8f, UiTheme::kGold, TextAnchor::MiddleCenter, true);
    popUp->message = UiKit::Label("Message", card, UiBox::Centered({780.0f, 160.0f}, {0.0f, 20.0f}), "",
                                  UiTheme::kHeadingSize, UiTheme::kText);
    Ref<GameObject> panelRef = panel;
    auto close = [panelRef] { panelRef->SetActive(false); };
    Button* simple =
        UiKit::TextButton("CloseButtonSimple", card, UiBox::At({0.5f, 0.0f}, {0.0f, 50.0f}, {360.0f, 110.0f}),
                          "OK", UiTheme::kAction, close);
    Button* daily = UiKit::TextButton("CloseButtonDailyReward", card,
                                      UiBox::At({0.5f, 0.0f}, {0.0f, 50.0f}, {360.0f, 110.0f}), "CLAIM",
                                      UiTheme::kGood, close);
    daily->gameObject()->SetActive(false);
    popUp->popUpPanel = panel;
    popUp->CloseButtonSimple = simple->gameObject();
    popUp->CloseButtonDailyReward = daily->gameObject();
    GameObject* achievement = UiKit::Panel("AchievementUnlocked", canvas->gameObject(),
                                           UiBox::At({0.5f, 1.0f}, {0.0f, -40.0f}, {760.0f, 110.0f}),
                                           UiTheme::kPanelSolid, UiTheme::kRadius, false);
    UiKit::Label("Label", achievement, UiBox::Fill(), "ACHIEVEMENT UNLOCKED!", UiTheme::kHeadingSize,
                 UiTheme::kGold, TextAnchor::MiddleCenter, true);
    popUp->achievementUnlocked = achievement;
}

void ServicesBuilder::BuildAdsManager(const GameData& data) {
    Canvas* canvas = UiKit::MakeCanvas("AdsManager", 50);
    GameObject* object = canvas->gameObject();
    auto* ads = object->AddComponent<AdsManager>();
    ads->publisherTable = data.publisherLinks;
    if (ads->store_name.empty() && !ads->publisherTable.empty())
        ads->store_name = ads->publisherTable.begin()->first;
    const GameTexts& texts = data.texts;
    ads->LoadingAdPanel = UiKit::Cover("LoadingAdPanel", object, texts.Get("ads.loadingAd"), "",
                                       glm::vec4(0.0f, 0.0f, 0.0f, 0.85f));
    GameObject* noAd =
        UiKit::Panel("NoAdAvailablePanel", object, UiBox::At({0.5f, 0.0f}, {0.0f, 200.0f}, {1000.0f, 110.0f}),
                     UiTheme::kPanelSolid, UiTheme::kRadius, false);
    UiKit::Label("Label", noAd, UiBox::Fill(), texts.Get("ads.noAd"), UiTheme::kBodySize, UiTheme::kText,
                 TextAnchor::MiddleCenter, true);
    ads->NoAdAvailablePanel = noAd;
    GameObject* noInternet = UiKit::Panel("NoInternetNotification", object,
                                          UiBox::At({0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 100.0f}),
                                          UiTheme::kDanger, UiTheme::kRadius, false);
    UiKit::Label("Label", noInternet, UiBox::Fill(), texts.Get("ads.noInternet"), UiTheme::kBodySize,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    ads->noInternetNotification = noInternet;
}
