/*
 * Assembles the hangar menu in one pass over a shared GarageParts. Build makes the scene handle,
 * the services and the menu controller, and each later step reads from `parts` what earlier ones
 * left there and adds its own. The order matters: the hangar needs the controller's plane entries,
 * the main menu needs the hangar's camera, and the panel roots need a button of the main menu.
 * Panels are stored in the controller and pressed buttons in the scene handle, while the callbacks
 * lead from the buttons back to the controller.
 */
#include "content/scenes/GarageBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/CanvasOrder.h"
#include "content/scenes/GarageKit.h"
#include "content/scenes/GarageParts.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/HangarBuilder.h"
#include "content/scenes/LevelSelectionBuilder.h"
#include "content/scenes/MetaPanelsBuilder.h"
#include "content/scenes/PlaneSelectionBuilder.h"
#include "content/scenes/RewardPayers.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/ServicesBuilder.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuBackKey.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Rating.h"
#include "game/presentation/HangarViewFit.h"

using GarageKit::On;

namespace {

// A round icon button of the main menu's side column with its caption under it.
Button* SideButton(GameObject* parent, const std::string& name, float y, const std::string& sprite,
                   const std::string& caption, glm::vec4 color, std::function<void()> onClick) {
    // The caption is centred under the icon although it is wider: measured from the left edges,
    // 130 + 120 / 2 and 70 + 240 / 2 both give 190. It starts 132 below the button's top, which
    // leaves 12 units under the 120-high face.
    Button* button = UiKit::IconButton(name, parent, UiBox::At({0.0f, 1.0f}, {130.0f, y}, {120.0f, 120.0f}),
                                       sprite, color, std::move(onClick));
    Text* label =
        UiKit::Label("Caption", parent, UiBox::At({0.0f, 1.0f}, {70.0f, y - 132.0f}, {240.0f, 36.0f}),
                     caption, UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleCenter, true);
    // A long translation stays on one line instead of breaking into a second row, which would run
    // into the next button of the column.
    label->wrap = false;
    return button;
}

}  // namespace

void GarageBuilder::Build(Runtime& runtime, const GameData& data) {
    // A local, so the scope closes when Build returns, after the last panel. An object made above
    // this line would fall outside it.
    Runtime::BuildScope scope(runtime);
    // Holds a reference to `data`, not a copy, and ends with this call. A button's callback runs
    // later, so it must hold the menu itself and not `parts`.
    GarageParts parts(data);
    GameObject* root = SceneObjects::Empty("GarageScene", nullptr);
    parts.handle = root->AddComponent<GarageScene>();
    RewardPayers::RegisterGarage(ServicesBuilder::Build(data));

    GameObject* host = SceneObjects::Empty("MenuManager", nullptr);
    parts.menu = host->AddComponent<MenuManager>();
    host->AddComponent<MenuBackKey>();
    parts.handle->menu = parts.menu;
    // One entry for each plane, in the data's order. The index is the link: HangarBuilder writes
    // each plane's model into `planesButton.at(i)`, which throws if the entry is not there yet, so
    // this loop has to run before the hangar is built.
    for (const PlaneData& plane : data.planes) {
        PlanesButtons entry;
        entry.name = plane.name;
        entry.price = plane.price;
        entry.currentType = plane.type;
        // The stand's three bars: engine power, top speed and handling, from the planes' data.
        entry.acceleration = static_cast<float>(plane.stats.power) / 100.0f;
        // The figures are read on a 0 to 100 scale: a speed of 75 becomes 0.75, in the 0..1 range
        // a stat bar's fill takes. The cast comes before the division, so the fraction is kept.
        entry.braking = static_cast<float>(plane.stats.speed) / 100.0f;
        entry.handling = static_cast<float>(plane.stats.handling) / 100.0f;
        parts.menu->planesButton.push_back(entry);
    }

    // Goes before the main menu, which reads the MenuCamera made here and gives its view fit the
    // buttons to keep clear of.
    HangarBuilder::Build(parts);
    parts.canvas = UiKit::MakeCanvas("MenuCanvas", CanvasOrder::kMenu)->gameObject();
    BuildMainMenu(parts);
    LevelSelectionBuilder::Build(parts);
    PlaneSelectionBuilder::Build(parts);
    // Has to follow BuildMainMenu, because it takes the game object of the achievement button made
    // there.
    BuildMetaPanelRoots(parts);
    BuildExternalLink(parts);
    // Made last under the canvas, so the cover lies over the panels created before it.
    BuildLoadingPanel(parts);
}

// Needs `parts.canvas` and a menu whose MenuCamera is set. The camera is used without a check,
// while a camera that carries no HangarViewFit just skips the last step.
void GarageBuilder::BuildMainMenu(GarageParts& parts) {
    MenuManager* menu = parts.menu;
    GarageScene* handle = parts.handle;
    GameObject* panel = UiKit::Node("MenuPanel", parts.canvas, UiBox::Fill());
    menu->menuPanel = panel;

    Text* title = UiKit::Label("Title", panel, UiBox::At({0.5f, 1.0f}, {0.0f, -80.0f}, {700.0f, 120.0f}),
                               parts.T("menu.title"), 96.0f, UiTheme::text, TextAnchor::MiddleCenter, true);
    title->wrap = false;
    // The title has no object to go by, hence the null. The coin counter and the store button
    // below name the title as theirs, so it has to be made first.
    UiKit::ClearOfBanners(title->gameObject(), nullptr, 10.0f);
    Text* coins =
        GarageKit::CoinCounter(menu, panel, UiBox::At({0.5f, 1.0f}, {-40.0f, -190.0f}, {320.0f, 90.0f}));
    // CoinCounter returns the amount's text, whose parent is the pill. The whole pill has to move,
    // not just the number in it.
    UiKit::ClearOfBanners(coins->gameObject()->parent(), title->gameObject());
    // Sits just right of the coin counter: the pill ends at -40 + 160 = 120 and this button begins
    // at 170 - 42 = 128.
    handle->storeButton =
        UiKit::IconButton("Store", panel, UiBox::At({0.5f, 1.0f}, {170.0f, -190.0f}, {84.0f, 84.0f}), "coin",
                          UiTheme::good, On(menu, &MenuManager::ShowStorePanel));
    UiKit::ClearOfBanners(handle->storeButton->gameObject(), title->gameObject());

    // The column steps down by 175. A button takes 120, the gap 12 and the caption 36, together
    // 168, so 7 units stay free before the next icon.
    handle->settingsButton = SideButton(panel, "Settings", -250.0f, "gear", parts.T("menu.settings"),
                                        UiTheme::secondary, On(menu, &MenuManager::ShowSettingPanel));
    handle->dailyRewardButton = SideButton(panel, "DailyReward", -425.0f, "coin", parts.T("menu.daily"),
                                           UiTheme::secondary, On(menu, &MenuManager::ShowDailyRewardsPanel));
    handle->acheivementButton = SideButton(panel, "Acheivement", -600.0f, "star", parts.T("menu.awards"),
                                           UiTheme::secondary, On(menu, &MenuManager::ShowAcheivementPanel));
    // Rating::instance is read at the press and not during the build, so a rating created later is
    // still found. The lambda holds its own Ref to the menu for the other case.
    handle->rateUsButton = SideButton(panel, "RateUs", -775.0f, "check", parts.T("menu.rate"),
                                      UiTheme::secondary, [menu = Ref<MenuManager>(menu)] {
                                          // The rating's own opening resets its stars; the menu's shows the
                                          // panel.
                                          if (Rating::instance)
                                              Rating::instance->OpenRateus();
                                          else
                                              menu.Required()->ShowRateUSpanel();
                                      });

    Button* play = UiKit::TextButton("Play", panel, UiBox::At({0.5f, 0.0f}, {0.0f, 60.0f}, {560.0f, 150.0f}),
                                     parts.T("menu.play"), UiTheme::action,
                                     On(menu, &MenuManager::ShowLevelSelectionPanel), 72.0f);
    UiKit::AddIcon(play, "play", 90.0f);
    handle->playButton = play;

    handle->moreGamesButton = UiKit::TextButton(
        "MoreGames", panel, UiBox::At({1.0f, 1.0f}, {-200.0f, -290.0f}, {300.0f, 90.0f}),
        parts.T("menu.moreGames"), UiTheme::panelSolid, On(menu, &MenuManager::ShowMoreGames), 30.0f);
    handle->privacyButton = UiKit::TextButton(
        "Privacy", panel, UiBox::At({1.0f, 1.0f}, {-200.0f, -400.0f}, {300.0f, 90.0f}),
        parts.T("menu.privacy"), UiTheme::panelSolid, On(menu, &MenuManager::ShowPrivacyPolicy), 30.0f);
    // Opens the question, and the quitting itself hangs on that panel's own action. This is also
    // the last of the seven buttons the view fit takes through the handle below, so all of them
    // must be assigned before that loop.
    handle->quitButton = UiKit::TextButton(
        "Quit", panel, UiBox::At({1.0f, 0.0f}, {-200.0f, 90.0f}, {260.0f, 100.0f}), parts.T("menu.quit"),
        UiTheme::danger, On(menu, &MenuManager::ShowQuitPanel), 36.0f);
    // The plane on the stand turns between the side column and the buttons on the right.
    if (auto* fit = menu->MenuCamera->gameObject()->GetComponent<HangarViewFit>())
        for (Button* beside :
             {handle->settingsButton.get(), handle->dailyRewardButton.get(), handle->acheivementButton.get(),
              handle->rateUsButton.get(), handle->moreGamesButton.get(), handle->privacyButton.get(),
              handle->quitButton.get()})
            fit->keepClear.push_back(beside->gameObject());
}

void GarageBuilder::BuildMetaPanelRoots(GarageParts& parts) {
    MenuManager* menu = parts.menu;
    auto root = [&parts](const char* name) { return UiKit::Node(name, parts.canvas, UiBox::Fill(), false); };
    // Each root goes to two places: the controller, which shows and hides it, and `roots`, which
    // tells MetaPanelsBuilder what to fill. Both must name the same node, or the menu would open
    // an empty panel.
    MetaPanelsBuilder::Roots roots;
    menu->dailyRewardPanel = roots.dailyReward = root("DailyRewardPanel");
    menu->acheivementPanel = roots.achievements = root("AcheivementPanel");
    roots.achievementsButton = parts.handle->acheivementButton->gameObject();
    menu->rateUsPanel = roots.rateUs = root("RateUsPanel");
    menu->quitPanel = roots.quit = root("QuitPanel");
    // The closing and quitting actions go through the controller. None of the four set here
    // belongs to the rating panel, which gets just its root.
    MetaPanelsBuilder::Actions actions;
    actions.closeDailyReward = On(menu, &MenuManager::BackFromDailyRewardsPanel);
    actions.closeAchievements = On(menu, &MenuManager::BackFromAcheivementPanel);
    actions.quit = On(menu, &MenuManager::QuitGame);
    actions.stay = On(menu, &MenuManager::BackFromQuitPanel);
    MetaPanelsBuilder::Build(roots, actions, parts.data);
    // The settings and coin store panels belong to the settings component, which outlives the scene:
    // the menu takes them over when it is created.
}

void GarageBuilder::BuildExternalLink(GarageParts& parts) {
    // The refusing side comes first in both pairs: the "no" text before the "yes" text, and
    // closing before following the link. Swapping one pair alone would make the "no" button open
    // the link.
    UiKit::Dialog dialog = UiKit::ConfirmDialog(
        "ExternalLinkpanel", parts.canvas, parts.T("menu.leaveTitle"), parts.T("menu.leaveLine"),
        parts.T("menu.no"), parts.T("menu.yes"), On(parts.menu, &MenuManager::CloseExternalLinkPanel),
        On(parts.menu, &MenuManager::GoToLink));
    parts.handle->linkNoButton = dialog.no;
    parts.handle->linkYesButton = dialog.yes;
    parts.menu->ExternalLinkpanel = dialog.panel;
}

void GarageBuilder::BuildLoadingPanel(GarageParts& parts) {
    // The cover's alpha of 0.94 leaves a faint trace of the hangar behind the loading line.
    parts.menu->loadingPanel = UiKit::Cover("LoadingPanel", parts.canvas, parts.T("panel.loading"),
                                            parts.T("menu.title"), glm::vec4(0.03f, 0.05f, 0.10f, 0.94f));
}
