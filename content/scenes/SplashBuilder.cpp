/*
 * Lays out the title screen in code: one canvas carries a SplashManager, and the pieces that
 * component works with are built under the canvas and stored in its fields. The loading bar and
 * the tap button are centred on the same spot, so the button starts hidden. Movement comes from
 * two Tween components, one filling the bar and one pulsing the button. A tap goes from the button
 * to SplashManager::ClickStart, and the cover is handed over hidden through loadingPanell.
 */
#include "content/scenes/SplashBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/CanvasOrder.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/ServicesBuilder.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/SplashManager.h"

namespace {
// The loading texts, in the data's ids.
const char* const kLoadingTexts[] = {"splash.text1", "splash.text2", "splash.text3",
                                     "splash.text4", "splash.text5", "splash.text6"};
}  // namespace

void SplashBuilder::Build(Runtime& runtime, const GameData& data) {
    Runtime::BuildScope scope(runtime);
    ServicesBuilder::Build(data);
    const GameTexts& texts = data.texts;
    SceneObjects::Eye("MainCamera", nullptr)->tag = "MainCamera";

    GameObject* canvas = UiKit::MakeCanvas("SplashCanvas", CanvasOrder::kMenu)->gameObject();
    auto* splash = canvas->AddComponent<SplashManager>();
    // Stretched over the canvas and set to take touches.
    UiKit::Image(UiKit::Node("Backdrop", canvas, UiBox::Fill()), UiTheme::splashSky, 0.0f, {}, true);

    GameObject* emblem = UiKit::Node("Emblem", canvas, UiBox::Centered({260.0f, 260.0f}, {0.0f, 280.0f}));
    UiKit::Image(emblem, UiTheme::action, 0.0f, "circle");
    // Inset 50 on each side of the 260-unit emblem, which leaves the plane a 160-unit square
    // inside the circle.
    UiKit::Image(UiKit::Node("Plane", emblem, UiBox::Fill(50.0f)), UiTheme::text, 0.0f, "plane");
    Text* title =
        UiKit::Label("Title", canvas, UiBox::Centered({1400.0f, 170.0f}, {0.0f, 50.0f}),
                     texts.Get("menu.title"), 150.0f, UiTheme::text, TextAnchor::MiddleCenter, true);
    title->wrap = false;

    // The loading indicator: a bar that sweeps along while the texts change under it.
    GameObject* loading =
        UiKit::Node("StartLoading", canvas, UiBox::Centered({900.0f, 60.0f}, {0.0f, -170.0f}));
    GameObject* track = UiKit::Panel("Track", loading, UiBox::Fill(), UiTheme::track, 30.0f);
    auto* fill = UiKit::Image(UiKit::Node("Fill", track, UiBox::Fill(6.0f)), UiTheme::gold, 0.0f);
    fill->fillMethod = FillMethod::Horizontal;
    // The bar runs on time, not on measured progress: from 5% to full in 9 s, slowing towards the
    // end under OutQuad. With startFromCurrent off, the sweep begins at `from` whatever the
    // image's fill was.
    auto* sweep = fill->gameObject()->AddComponent<Tween>();
    sweep->kind = TweenKind::Fill;
    sweep->startFromCurrent = false;
    sweep->from = glm::vec4(0.05f);
    sweep->to = glm::vec4(1.0f);
    sweep->duration = 9.0f;
    sweep->ease = Ease::OutQuad;
    splash->StartLoading = loading;

    // Under the bar, and gone with it once TAP TO START is up: nothing is loading any more.
    splash->LoadingShowText =
        UiKit::Label("LoadingText", loading, UiBox::Centered({1400.0f, 70.0f}, {0.0f, -120.0f}),
                     texts.Get("splash.loading"), UiTheme::headingSize, UiTheme::textDim);
    // Resolves the ids here, in array order, so the manager receives finished texts and needs no
    // access to the game data.
    for (const char* id : kLoadingTexts)
        splash->LoadingBarText.push_back(texts.Get(id));

    // The tap handler keeps a Ref instead of the raw pointer and resolves it when the tap comes.
    Ref<SplashManager> ref = splash;
    Button* tap = UiKit::TextButton(
        "TapButton", canvas, UiBox::Centered({620.0f, 150.0f}, {0.0f, -170.0f}), texts.Get("splash.tap"),
        UiTheme::action, [ref] { ref.Required()->ClickStart(); }, 60.0f);
    // Grows the button by 6% and back, 0.7 s each way because of Yoyo, so a full beat takes 1.4 s.
    // At its widest the 620-unit button measures about 657 units.
    auto* pulse = tap->gameObject()->AddComponent<Tween>();
    pulse->kind = TweenKind::Scale;
    pulse->startFromCurrent = false;
    pulse->from = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    pulse->to = glm::vec4(1.06f, 1.06f, 1.0f, 0.0f);
    pulse->duration = 0.7f;
    pulse->loops = -1;
    pulse->loopType = TweenLoop::Yoyo;
    pulse->ease = Ease::InOutQuad;
    // Both this button and the loading bar sit at (0, -170); shown together they would overlap.
    tap->gameObject()->SetActive(false);
    splash->TapButton = tap->gameObject();

    splash->loadingPanell = UiKit::Cover("LoadingPanel", canvas, texts.Get("panel.loading"),
                                         texts.Get("menu.title"), UiTheme::splashSky);
}
