/*
 * Builds one canvas that carries the Settings component and two modal cards, the settings and the
 * coin store. The component is made first because the callback of each button refers to it. Card
 * and VolumeRow make the repeated parts, and Build stores in the component's fields the panels,
 * bars and label it works with afterwards. From then on control runs from a button's callback into
 * Settings.
 */
#include "content/scenes/SettingsPanelsBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/CanvasOrder.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/menu/Settings.h"
#include "game/menu/VolumeBar.h"
#include "game/presentation/MrecClearance.h"

namespace {

// Both cards share this size, and the offsets below are chosen for it: a row 1040 wide, centred on
// a card 1200 wide, leaves 80 free on each side.
constexpr glm::vec2 kCardSize{1200.0f, 900.0f};

// Returns the card, so that callers can add content to it. The backdrop that carries `name` is the
// card's parent, and callers reach it through parent().
GameObject* Card(const std::string& name, GameObject* parent, const std::string& title) {
    GameObject* backdrop = UiKit::ModalBackdrop(name, parent);
    GameObject* card =
        UiKit::Panel("Card", backdrop, UiBox::Centered(kCardSize), UiTheme::panelSolid, UiTheme::radius);
    UiKit::Label("Title", card, UiBox::At({0.5f, 1.0f}, {0.0f, -80.0f}, {1000.0f, 110.0f}), title,
                 UiTheme::titleSize, UiTheme::gold, TextAnchor::MiddleCenter, true);
    return card;
}

// One volume row: its name, a minus button, the bar and a plus button.
UiImage* VolumeRow(GameObject* card, const std::string& name, const std::string& label, float y,
                   const std::string& icon, float firstRunVolume, bool music, std::function<void()> down,
                   std::function<void()> up) {
    GameObject* row = UiKit::Node(name, card, UiBox::At({0.5f, 0.5f}, {0.0f, y}, {1040.0f, 130.0f}));
    UiImage* speaker =
        UiKit::Image(UiKit::Node("Icon", row, UiBox::At({0.0f, 0.5f}, {40.0f, 0.0f}, {80.0f, 80.0f})),
                     UiTheme::textDim, 0.0f, icon);
    UiKit::Label("Name", row, UiBox::At({0.0f, 0.5f}, {110.0f, 0.0f}, {220.0f, 80.0f}), label,
                 UiTheme::headingSize, UiTheme::text, TextAnchor::MiddleLeft, true);
    UiKit::TextButton("Down", row, UiBox::At({0.0f, 0.5f}, {385.0f, 0.0f}, {110.0f, 110.0f}), "-",
                      UiTheme::secondary, std::move(down), 64.0f);
    GameObject* track = UiKit::Panel("Track", row, UiBox::At({0.0f, 0.5f}, {460.0f, 0.0f}, {430.0f, 56.0f}),
                                     UiTheme::track, 28.0f);
    // Moves the pivot to the left edge, so the track starts at x = 460 and, being 430 wide, ends
    // at 890. With a centred pivot it would reach back to 245 and lie under the minus button.
    track->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    UiImage* fill = UiKit::Image(UiKit::Node("Fill", track, UiBox::Fill(6.0f)), UiTheme::action, 0.0f);
    // The level is drawn by the fill amount and not by resizing the image: at 0.5, half of the
    // bar's width shows.
    fill->fillMethod = FillMethod::Horizontal;
    // Only the opening value, shown until the fill is next set.
    fill->SetFillAmount(firstRunVolume);
    track->GetComponent<UiImage>()->raycastTarget = true;  // taps and drags set the volume
    auto* bar = track->AddComponent<VolumeBar>();
    // Has to agree with the callbacks passed in: false goes with the pair that changes the sound
    // volume, true with the pair for the music.
    bar->music = music;
    bar->fill = fill;
    bar->icon = speaker;
    bar->speakerSprite = icon;
    UiKit::TextButton("Up", row, UiBox::At({1.0f, 0.5f}, {-55.0f, 0.0f}, {110.0f, 110.0f}), "+",
                      UiTheme::secondary, std::move(up), 64.0f);
    // The caller stores this same image in Settings, so the component and the VolumeBar both refer
    // to one fill.
    return fill;
}

}  // namespace

Settings* SettingsPanelsBuilder::Build(const GameData& data) {
    const GameTexts& texts = data.texts;
    Canvas* canvas = UiKit::MakeCanvas("Settings", CanvasOrder::kKeptPanels);
    GameObject* root = canvas->gameObject();
    auto* settings = root->AddComponent<Settings>();
    Ref<Settings> self = settings;
    // The same number is written on the store card below, so the amount offered and the amount the
    // component holds come from one value.
    settings->storeVideoCoins = data.economy.storeVideoCoins;

    GameObject* settingsCard = Card("SettingsPanel", root, texts.Get("settings.title"));
    // Settings keeps the backdrop and not the card, so the two show and hide as one.
    settings->settingsPanel = settingsCard->parent();
    settingsCard->AddComponent<MrecClearance>();  // the medium rectangle shows beside the settings
    // The three rows stand at y = 160, 10 and -140, which is 150 apart; at 130 tall each, 20 stays
    // free between neighbours.
    settings->soundFillBar = VolumeRow(
        settingsCard, "SoundVolume", texts.Get("settings.sound"), 160.0f, "speaker", kFirstRunSoundVolume,
        false, [self] { self->DecreaseSoundVolume(); }, [self] { self->IncreaseSoundVolume(); });
    settings->musicFillBar = VolumeRow(
        settingsCard, "MusicVolume", texts.Get("settings.music"), 10.0f, "speaker", kFirstRunMusicVolume,
        true, [self] { self->DecreaseMusicVolume(); }, [self] { self->IncreaseMusicVolume(); });
    // The handling: one button that says which is on and switches to the other.
    GameObject* handling =
        UiKit::Node("Handling", settingsCard, UiBox::At({0.5f, 0.5f}, {0.0f, -140.0f}, {1040.0f, 130.0f}));
    UiKit::Label("Name", handling, UiBox::At({0.0f, 0.5f}, {110.0f, 0.0f}, {300.0f, 80.0f}),
                 texts.Get("settings.handling"), UiTheme::headingSize, UiTheme::text, TextAnchor::MiddleLeft,
                 true);
    // The x of 675 is 460 + 430 / 2, the middle of the volume tracks above, and the width equals
    // theirs, so the button lines up with them.
    Button* toggle = UiKit::TextButton(
        "HandlingButton", handling, UiBox::At({0.0f, 0.5f}, {675.0f, 0.0f}, {430.0f, 110.0f}),
        texts.Get("settings.handling.easy"), UiTheme::secondary, [self] { self->ToggleProHandling(); });
    // The caption is a child of the button. Settings keeps it together with both wordings, so it
    // can change the text without the text table; until then the caption reads as the easy
    // handling.
    settings->handlingLabel = toggle->gameObject()->GetComponentInChildren<Text>(true);
    settings->easyHandlingText = texts.Get("settings.handling.easy");
    settings->proHandlingText = texts.Get("settings.handling.pro");
    UiKit::TextButton("BackButton", settingsCard, UiBox::At({0.5f, 0.0f}, {0.0f, 95.0f}, {380.0f, 120.0f}),
                      texts.Get("settings.back"), UiTheme::action, [self] { self->BackFromSettingPanel(); });

    GameObject* storeCard = Card("StorePanel", root, texts.Get("store.title"));
    settings->storePanel = storeCard->parent();
    UiKit::Image(UiKit::Node("Coin", storeCard, UiBox::Centered({170.0f, 170.0f}, {0.0f, 120.0f})),
                 UiTheme::gold, 0.0f, "coin");
    UiKit::Label("Amount", storeCard, UiBox::Centered({900.0f, 90.0f}, {0.0f, -10.0f}),
                 std::to_string(data.economy.storeVideoCoins), UiTheme::readoutSize * 1.3f, UiTheme::gold,
                 TextAnchor::MiddleCenter, true);
    UiKit::Label("Offer", storeCard, UiBox::Centered({1000.0f, 70.0f}, {0.0f, -95.0f}),
                 texts.Get("store.offer"), UiTheme::bodySize, UiTheme::textDim);
    // The two buttons stand at -220 and 220, so 440 apart; at 400 wide each, a gap of 40 is left
    // between them.
    Button* watch = UiKit::TextButton(
        "WatchVideoButton", storeCard, UiBox::At({0.5f, 0.0f}, {-220.0f, 95.0f}, {400.0f, 120.0f}),
        texts.Get("store.watch"), UiTheme::good, [self] { self->WatchAdToGetCoins(); });
    UiKit::AddIcon(watch, "play", 64.0f);
    UiKit::TextButton("BackButton", storeCard, UiBox::At({0.5f, 0.0f}, {220.0f, 95.0f}, {400.0f, 120.0f}),
                      texts.Get("store.back"), UiTheme::secondary, [self] { self->BackFromStorePanel(); });
    return settings;
}
