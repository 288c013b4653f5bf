/*
 * Builds the garage's plane choice screen: pages of plane buttons, a card with the chosen plane's
 * stats and its fly, buy and trial buttons, and two pop-ups about buying. The objects that get
 * shown, hidden or filled in are stored in MenuManager, while the buttons themselves go into
 * parts.handle. Order matters in Build: the pages must exist before the plane buttons are put on
 * them, and the back button before the top row is lined up with it. MenuManager::planesButton must
 * already hold an entry for each plane.
 */
#include "content/scenes/PlaneSelectionBuilder.h"

#include "content/scenes/GarageKit.h"
#include "content/scenes/GarageParts.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/planeTypes.h"
#include "game/menu/MenuManager.h"

using GarageKit::On;

namespace {
// Four pages of three hold twelve planes. Any further plane still gets its button, but on a hidden
// parent.
constexpr int kPlanePages = 4;
constexpr int kPlanesPerPage = 3;
constexpr glm::vec2 kButtonSize{290.0f, 190.0f};
}  // namespace

// Builds the panel hidden and wires it to the menu. The plane buttons are made in data order, so
// their position in parts.handle->planeButtons is the plane index.
void PlaneSelectionBuilder::Build(GarageParts& parts) {
    MenuManager* menu = parts.menu;
    GameObject* panel = UiKit::Node("PlaneSelectionPanel", parts.canvas, UiBox::Fill(), false);
    menu->planeSelectionPanel = panel;
    // Beside the back button, wherever the screen's width puts the middle.
    Text* title = UiKit::Label("Title", panel, UiBox::At({0.0f, 1.0f}, {420.0f, -110.0f}, {900.0f, 110.0f}),
                               parts.T("menu.choosePlane"), UiTheme::titleSize, UiTheme::text,
                               TextAnchor::MiddleLeft, true);
    // Kept on one line: the box is only 110 high. It starts at x 420, which leaves 60 after the
    // back button, whose right edge is at 60 + 300 = 360.
    title->wrap = false;
    Text* coins =
        GarageKit::CoinCounter(menu, panel, UiBox::At({1.0f, 1.0f}, {-60.0f, -130.0f}, {300.0f, 90.0f}));

    // The plane buttons along the bottom, three to a page.
    GameObject* strip =
        UiKit::Panel("PlaneStrip", panel, UiBox::At({0.0f, 0.0f}, {60.0f, 40.0f}, {1100.0f, 230.0f}),
                     UiTheme::panel, 34.0f);
    GameObject* pages = UiKit::Node("Pages", strip, UiBox::Fill());
    for (int p = 0; p < kPlanePages; ++p) {
        GameObject* page = UiKit::Node("Page" + std::to_string(p + 1), pages, UiBox::Fill(), p == 0);
        // The spacing includes the button's own width: 290 + 20 = 310 from one button to the next,
        // which leaves a gap of 20.
        page->AddComponent<RowLayout>()->spacing = kButtonSize.x + 20.0f;
        menu->planesButtonContainer.push_back(page);
    }
    GameObject* dummy = UiKit::Node("DummyPlanesParent", panel, UiBox::Fill(), false);
    menu->DummyPlanesParent = dummy;
    for (int i = 0; i < static_cast<int>(parts.data.planes.size()); ++i) {
        // Whole-number division picks the page: plane 7 goes to 7 / 3 = 2, the third page. Plane
        // 12 would need page 4, which does not exist, so it goes under the hidden dummy parent. It
        // still gets a button, so the lists by plane index stay complete.
        GameObject* page =
            i / kPlanesPerPage < kPlanePages ? menu->planesButtonContainer[i / kPlanesPerPage].get() : dummy;
        BuildPlaneButton(parts, page, i);
    }
    // Run after the loop, when each page has all its buttons. The dummy parent has no row layout
    // and is not in this list.
    for (const Ref<GameObject>& page : menu->planesButtonContainer)
        page->GetComponent<RowLayout>()->Arrange();
    parts.handle->planesBackwardButton =
        UiKit::IconButton("Previous", strip, UiBox::At({0.0f, 0.5f}, {10.0f, 0.0f}, {90.0f, 90.0f}), "arrow",
                          UiTheme::secondary, On(menu, &MenuManager::MovePlanesContainerBackward));
    // The icon is the button's first child. The arrow sprite points right, so it is turned half
    // way round for the way back.
    parts.handle->planesBackwardButton->gameObject()->GetChild(0)->transform.localRotation =
        Transform::Euler({0.0f, 0.0f, 180.0f});
    parts.handle->planesForwardButton =
        UiKit::IconButton("Next", strip, UiBox::At({1.0f, 0.5f}, {-10.0f, 0.0f}, {90.0f, 90.0f}), "arrow",
                          UiTheme::secondary, On(menu, &MenuManager::MovePlanesContainerForward));

    BuildStats(parts, panel);
    parts.handle->planeBackButton = UiKit::TextButton(
        "Back", panel, UiBox::At({0.0f, 1.0f}, {60.0f, -110.0f}, {300.0f, 110.0f}), parts.T("menu.back"),
        UiTheme::secondary, On(menu, &MenuManager::BackFromPlaneSelectionPanel));
    // The top row moves as one below the banners: the back button, the title and the coins.
    GameObject* back = parts.handle->planeBackButton->gameObject();
    UiKit::ClearOfBanners(back, nullptr, 10.0f);
    UiKit::ClearOfBanners(title->gameObject(), back);
    // CoinCounter returns the number's text, so its parent is moved to take the whole counter
    // along.
    UiKit::ClearOfBanners(coins->gameObject()->parent(), back);
    BuildEnoughCoins(parts);
    BuildBuyQuestion(parts);
    menu->planeButtonSelected = {"", UiTheme::secondary};
    // The same colour that BuildPlaneButton gives a new face; change the two together, or a button
    // will look different once it has been selected and left again.
    menu->planeButton = {"", UiTheme::panelSolid};
}

// Makes one plane's button and registers it in the menu and the handle. The object's name counts
// from 1, while the click and the menu entry use the index from 0.
void PlaneSelectionBuilder::BuildPlaneButton(GarageParts& parts, GameObject* page, int index) {
    const PlaneData& data = parts.data.planes.at(static_cast<size_t>(index));
    GameObject* object = UiKit::Node("Plane" + std::to_string(index + 1), page, UiBox::Centered(kButtonSize));
    // Child 0 the face, child 1 the lock mark: the menu shows the mark on planes not owned.
    UiImage* face =
        UiKit::Image(UiKit::Node("Face", object, UiBox::Fill()), UiTheme::panelSolid, 28.0f, {}, true);
    GameObject* lock = UiKit::Node("Lock", object, UiBox::At({1.0f, 1.0f}, {-14.0f, -14.0f}, {48.0f, 48.0f}));
    UiKit::Image(lock, UiTheme::gold, 0.0f, "padlock");
    // The lookup with at() fails if the theme has no icon for the type, so a new plane type needs
    // an entry in planeIcons as well as a menu.planeType text.
    UiKit::Image(UiKit::Node("Icon", object, UiBox::At({0.5f, 1.0f}, {0.0f, -14.0f}, {80.0f, 80.0f})),
                 UiTheme::text, 0.0f, UiThemeFile::Shown().planeIcons.at(PlaneTypeName(data.type)));
    Text* name = UiKit::Label("Name", object, UiBox::At({0.5f, 0.0f}, {0.0f, 50.0f}, {276.0f, 46.0f}),
                              data.name, 30.0f, UiTheme::text, TextAnchor::MiddleCenter, true);
    name->wrap = false;
    UiKit::Label("Type", object, UiBox::At({0.5f, 0.0f}, {0.0f, 14.0f}, {276.0f, 34.0f}),
                 parts.T(("menu.planeType." + PlaneTypeName(data.type)).c_str()), 22.0f, UiTheme::textDim,
                 TextAnchor::MiddleCenter, true);
    // The plane on the stand: a bar along the button's foot, whether or not the plane is owned.
    GameObject* focus = UiKit::Node(
        "Focus", object, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {-36.0f, 10.0f}});
    // The bar stretches with the button, less 36: 290 - 36 = 254 wide and 10 high.
    UiKit::Image(focus, UiTheme::action, 5.0f);
    focus->SetActive(false);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = face;
    Ref<MenuManager> ref = parts.menu;
    button->onClick.AddPersistentListener([ref, index] { ref.Required()->PlaneSelection(index); });
    // Selected: the button grows a little; played backwards when another plane is chosen.
    auto* grow = object->AddComponent<Tween>();
    // At 1.1 the button is 319 wide, 14.5 more on each side, which still fits into the gap of 20
    // to its neighbour. Unscaled time lets it play even while the game's time is stopped.
    grow->kind = TweenKind::Scale;
    grow->startFromCurrent = false;
    grow->from = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    grow->to = glm::vec4(1.1f, 1.1f, 1.0f, 0.0f);
    grow->duration = 0.2f;
    grow->autoplay = false;
    grow->useUnscaledTime = true;

    // at() throws if the menu has no entry for this plane, so the list has to be sized before this
    // screen is built.
    PlanesButtons& entry = parts.menu->planesButton.at(static_cast<size_t>(index));
    entry.planeButton = object;
    entry.focusMark = focus;
    parts.handle->planeButtons.push_back(button);
}

// The card stands 290 above the bottom edge, and the strip ends at 40 + 230 = 270, so 20 stay free
// between them. The start button and the lock panel share the card's foot, so only one of the two
// should be shown at a time.
void PlaneSelectionBuilder::BuildStats(GarageParts& parts, GameObject* panel) {
    MenuManager* menu = parts.menu;
    // Low on the right, above the plane strip's height: the plane on its stand stays in full view, from
    // a wide phone to a 4:3 tablet.
    GameObject* card =
        UiKit::Panel("StatsCard", panel, UiBox::At({1.0f, 0.0f}, {-30.0f, 290.0f}, {480.0f, 470.0f}),
                     UiTheme::panel, 34.0f);
    const float bar = 420.0f;
    menu->acceleration = GarageKit::StatBar(card, parts.T("menu.stat1"), -14.0f, UiTheme::action, bar);
    menu->braking = GarageKit::StatBar(card, parts.T("menu.stat2"), -88.0f, UiTheme::secondary, bar);
    menu->handling = GarageKit::StatBar(card, parts.T("menu.stat3"), -162.0f, UiTheme::good, bar);

    Button* start =
        UiKit::TextButton("StartGameButton", card, UiBox::At({0.5f, 0.0f}, {0.0f, 30.0f}, {420.0f, 130.0f}),
                          parts.T("menu.fly"), UiTheme::action, On(menu, &MenuManager::StartGame), 56.0f);
    UiKit::AddIcon(start, "play", 70.0f);
    // The menu keeps the object, to show or hide it; the handle keeps the Button. Buy and trial
    // below are stored the same way.
    menu->startGameButton = start->gameObject();
    parts.handle->startGameButton = start;

    // Over the start button's place: the price, buy and the trial offer.
    GameObject* lock =
        UiKit::Node("LockPanel", card, UiBox::At({0.5f, 0.0f}, {0.0f, 10.0f}, {456.0f, 190.0f}), false);
    // Starts hidden, so the card opens with the start button. The panel is wider than that button,
    // 456 against 420, and reaches higher, 200 against 160.
    menu->lockPanel = lock;
    UiKit::Image(UiKit::Node("Padlock", lock, UiBox::At({0.0f, 1.0f}, {16.0f, -10.0f}, {56.0f, 56.0f})),
                 UiTheme::gold, 0.0f, "padlock");
    UiKit::Label("Locked", lock, UiBox::At({0.0f, 1.0f}, {84.0f, -10.0f}, {200.0f, 56.0f}),
                 parts.T("menu.locked"), UiTheme::headingSize * 0.75f, UiTheme::text, TextAnchor::MiddleLeft,
                 true);
    UiKit::Image(UiKit::Node("Coin", lock, UiBox::At({1.0f, 1.0f}, {-170.0f, -10.0f}, {56.0f, 56.0f})),
                 glm::vec4(1.0f), 0.0f, "coin");
    // Five digits on one line: the dearest planes cost tens of thousands.
    menu->planePriceText =
        UiKit::Label("Price", lock, UiBox::At({1.0f, 1.0f}, {-10.0f, -4.0f}, {150.0f, 66.0f}), "0",
                     UiTheme::headingSize * 0.8f, UiTheme::gold, TextAnchor::MiddleLeft, true);
    menu->planePriceText->wrap = false;
    // Buy and trial share the row: 4 + 214 on each side of a panel 456 wide leaves 20 between
    // them.
    Button* buy =
        UiKit::TextButton("BuyButton", lock, UiBox::At({0.0f, 0.0f}, {4.0f, 12.0f}, {214.0f, 104.0f}),
                          parts.T("menu.buy"), UiTheme::good, {}, 44.0f);
    menu->buyButton = buy->gameObject();
    parts.handle->buyButton = buy;
    Button* trial =
        UiKit::TextButton("PlaneTrailButton", lock, UiBox::At({1.0f, 0.0f}, {-4.0f, 12.0f}, {214.0f, 104.0f}),
                          parts.T("menu.tryPlane"), UiTheme::secondary, {}, 30.0f);
    UiKit::AddIcon(trial, "play", 44.0f);
    menu->planeTrailButton = trial->gameObject();
    parts.handle->trialButton = trial;
}

// The no text and the no action come before the yes ones, and each pair has the same types, so
// swapping them would compile and make the buttons do the opposite.
void PlaneSelectionBuilder::BuildBuyQuestion(GarageParts& parts) {
    MenuManager* menu = parts.menu;
    UiKit::Dialog dialog = UiKit::ConfirmDialog(
        "BuyConfirmPanel", parts.canvas, "", parts.T("menu.buyLine"), parts.T("menu.no"), parts.T("menu.yes"),
        On(menu, &MenuManager::CancelBuyPlane), On(menu, &MenuManager::ConfirmBuyPlane));
    menu->buyConfirmPanel = dialog.panel;
    menu->buyConfirmQuestion = dialog.question;
    // The wording is stored apart from the label above it, so the menu has both the text and the
    // place to write it.
    menu->buyQuestion = parts.T("menu.buyQuestion");
    parts.handle->buyConfirmNoButton = dialog.no;
    parts.handle->buyConfirmYesButton = dialog.yes;
}

// Card returns the card for the contents and passes the whole panel out through the last argument.
// The menu gets the panel, so hiding it takes the backdrop and the card together.
void PlaneSelectionBuilder::BuildEnoughCoins(GarageParts& parts) {
    GameObject* panel = nullptr;
    GameObject* card = GarageKit::Card("EnoughCoinsPanel", parts.canvas, parts.T("menu.notEnoughCoins"),
                                       {960.0f, 560.0f}, UiTheme::danger, &panel);
    UiKit::Image(UiKit::Node("Coin", card, UiBox::At({0.5f, 1.0f}, {0.0f, -140.0f}, {110.0f, 110.0f})),
                 glm::vec4(1.0f), 0.0f, "coin");
    Text* line = UiKit::Label("Line", card, UiBox::At({0.5f, 1.0f}, {0.0f, -270.0f}, {820.0f, 110.0f}),
                              parts.T("menu.notEnoughCoinsLine"), UiTheme::bodySize, UiTheme::text);
    line->wrap = true;
    parts.handle->enoughCoinsCloseButton = UiKit::TextButton(
        "Close", card, UiBox::At({0.5f, 0.0f}, {0.0f, 50.0f}, {320.0f, 110.0f}), parts.T("menu.ok"),
        UiTheme::action, On(parts.menu, &MenuManager::CloseEnoughcoinpanel));
    parts.menu->EnoughCoinsPanel = panel;
}
