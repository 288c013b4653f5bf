/*
 * Assembles the level menu from UiKit pieces and hands the parts that change later to MenuManager,
 * while the buttons a driver presses go to the scene handle. Build makes the panel first, then the
 * pages, calling BuildLevelCard for each card in rising index order. That order matters: each card
 * appends its entry to the menu's level list and passes the same index to SelectLevel when
 * clicked. The page objects are shared between the menu, which pages through them, and the dots.
 */
#include "content/scenes/LevelSelectionBuilder.h"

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
#include "game/presentation/PageDots.h"

using GarageKit::On;

namespace {
// Pages times cards per page gives 24 cards, and each looks up its own level, so the data must
// hold at least that many.
constexpr int kLevelPages = 8;
constexpr int kLevelsPerPage = 3;
// The width also sets the spacing of the cards in a row and the height that of the page area, so a
// resize carries through to both.
constexpr glm::vec2 kCardSize{400.0f, 470.0f};

// Three stars in a row, filled gold or dimmed.
GameObject* StarRow(const char* name, GameObject* card, glm::vec4 color) {
    // Both star rows of a card use this same box, so they overlap star for star.
    GameObject* row = UiKit::Node(name, card, UiBox::At({0.5f, 0.0f}, {0.0f, 35.0f}, {300.0f, 100.0f}));
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and raised by 8; the three sit at x = -95, 0 and 95.
        const float size = i == 1 ? 88.0f : 70.0f;
        UiKit::Image(
            UiKit::Node("Star", row,
                        UiBox::At({0.5f, 0.5f}, {-95.0f + 95.0f * i, i == 1 ? 8.0f : 0.0f}, glm::vec2(size))),
            color, 0.0f, "star");
    }
    return row;
}
}  // namespace

void LevelSelectionBuilder::Build(GarageParts& parts) {
    MenuManager* menu = parts.menu;
    GameObject* panel = UiKit::Node("LevelSelectionPanel", parts.canvas, UiBox::Fill(), false);
    menu->levelSelectionPanel = panel;
    UiKit::Image(panel, glm::vec4(0.02f, 0.04f, 0.09f, 0.35f), 0.0f, {}, true);
    Text* title = UiKit::Label("Title", panel, UiBox::At({0.5f, 1.0f}, {0.0f, -100.0f}, {1000.0f, 110.0f}),
                               parts.T("menu.selectLevel"), UiTheme::titleSize, UiTheme::text,
                               TextAnchor::MiddleCenter, true);
    title->wrap = false;
    UiKit::ClearOfBanners(title->gameObject(), nullptr, 0.0f);  // the words sit low in their box
    Text* coins =
        GarageKit::CoinCounter(menu, panel, UiBox::At({1.0f, 1.0f}, {-60.0f, -130.0f}, {300.0f, 90.0f}));
    // The counter's text sits inside a box, so its parent is passed to shift the whole counter and
    // not the words alone.
    UiKit::ClearOfBanners(coins->gameObject()->parent(), nullptr, 10.0f);

    GameObject* pages = UiKit::Node("Pages", panel, UiBox::Centered({1500.0f, kCardSize.y}, {0.0f, 50.0f}));
    for (int p = 0; p < kLevelPages; ++p) {
        // Only the first page starts shown, in step with the menu opening at the first levels.
        GameObject* page = UiKit::Node("Page" + std::to_string(p + 1), pages, UiBox::Fill(), p == 0);
        // Spacing runs from card centre to card centre: 440 leaves a gap of 40, and three cards
        // span 2 * 440 + 400 = 1280 of the 1500 available.
        page->AddComponent<RowLayout>()->spacing = kCardSize.x + 40.0f;  // clear of the arrows at 4:3
        menu->levelsButtonContainer.push_back(page);
        for (int i = 0; i < kLevelsPerPage; ++i)
            BuildLevelCard(parts, page, p * kLevelsPerPage + i);
        // Arranging waits until the page has its three cards, since the row can only place
        // children that exist.
        page->GetComponent<RowLayout>()->Arrange();
    }
    // Which of the eight pages is shown: a dot for each under the cards.
    GameObject* dotsRow =
        UiKit::Node("PageDots", panel, UiBox::Centered({kLevelPages * 44.0f, 30.0f}, {0.0f, -215.0f}));
    auto* dots = dotsRow->AddComponent<PageDots>();
    dots->lit = UiTheme::action;
    dots->dim = glm::vec4(glm::vec3(UiTheme::text), 0.35f);
    // Page and dot are pushed together, so equal positions in the two lists belong to each other.
    // Offsets run from 22 for the first dot to 22 + 44 * 7 = 330 for the eighth, within a row 352
    // wide.
    for (int p = 0; p < kLevelPages; ++p) {
        dots->pages.push_back(menu->levelsButtonContainer[static_cast<size_t>(p)]);
        dots->dots.push_back(UiKit::Image(
            UiKit::Node(
                "Dot" + std::to_string(p + 1), dotsRow,
                UiBox::At({0.0f, 0.5f}, {22.0f + 44.0f * static_cast<float>(p), 0.0f}, {22.0f, 22.0f})),
            dots->dim, 0.0f, "circle"));
    }
    // The page arrows keep to the screen's sides, so a narrow screen still shows them.
    parts.handle->levelsBackwardButton = UiKit::IconButton(
        "Previous", panel, UiBox{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 50.0f}, {130.0f, 130.0f}},
        "arrow", UiTheme::secondary, On(menu, &MenuManager::MoveLevelsContainerBackward));
    // Both buttons use the same arrow picture; turning only the icon, the button's first child,
    // points this one the other way and leaves the button's own box as it is.
    parts.handle->levelsBackwardButton->gameObject()->GetChild(0)->transform.localRotation =
        Transform::Euler({0.0f, 0.0f, 180.0f});
    parts.handle->levelsForwardButton = UiKit::IconButton(
        "Next", panel, UiBox{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-20.0f, 50.0f}, {130.0f, 130.0f}},
        "arrow", UiTheme::secondary, On(menu, &MenuManager::MoveLevelsContainerForward));

    // The mission of the level in focus, typed out afresh on every change of focus.
    GameObject* missionBox =
        UiKit::Panel("MissionBox", panel, UiBox::At({0.5f, 0.0f}, {0.0f, 185.0f}, {1240.0f, 120.0f}),
                     UiTheme::panel, 30.0f);
    Text* mission = UiKit::Label("MissionDescription", missionBox, UiBox::Fill(24.0f), "", UiTheme::bodySize,
                                 UiTheme::text, TextAnchor::MiddleCenter);
    mission->wrap = true;
    // Unscaled time lets the words type out even while game time is slowed or stopped.
    auto* typing = mission->gameObject()->AddComponent<Tween>();
    typing->kind = TweenKind::Text;
    typing->duration = 1.2f;
    typing->ease = Ease::Linear;
    typing->useUnscaledTime = true;
    menu->missionDescription = mission;

    parts.handle->levelBackButton = UiKit::TextButton(
        "Back", panel, UiBox::At({0.0f, 0.0f}, {60.0f, 60.0f}, {300.0f, 110.0f}), parts.T("menu.back"),
        UiTheme::secondary, On(menu, &MenuManager::BackFromLevelSelectionPanel));
    Button* onward = UiKit::TextButton(
        "LevelStartButton", panel, UiBox::At({1.0f, 0.0f}, {-60.0f, 55.0f}, {460.0f, 120.0f}),
        parts.T("menu.selectPlane"), UiTheme::action, On(menu, &MenuManager::ShowPlaneSelectionPanel), 44.0f);
    // Hidden until a level is picked; the menu keeps the object to show it, the handle keeps the
    // button to press it.
    onward->gameObject()->SetActive(false);
    menu->LevelStartButton = onward->gameObject();
    parts.handle->levelStartButton = onward;

    menu->selectedLevel = {"", UiTheme::secondary};
    // The same colour as the face each card is built with, so an unpicked card looks as it did at
    // the start.
    menu->normalLevel = {"", UiTheme::panelSolid};
}

// The index counts from 0, while the object name and the printed number count from 1: index 3 is
// the first card of page two and shows 4. An index beyond the data throws here, before any part of
// the card is made.
void LevelSelectionBuilder::BuildLevelCard(GarageParts& parts, GameObject* page, int index) {
    const LevelData& data = parts.data.levels.at(static_cast<size_t>(index));
    GameObject* card = UiKit::Node("Level" + std::to_string(index + 1), page, UiBox::Centered(kCardSize));
    // Reaches 4 units past the card on each side and is made before the face, leaving a thin rim
    // visible. Its corner radius of 40 is the face's 36 plus those 4, which keeps the rim even
    // around the corners.
    UiKit::Image(UiKit::Node("Edge", card, UiBox::Fill(-4.0f)), UiTheme::panelEdge, 40.0f);
    UiImage* face =
        UiKit::Image(UiKit::Node("Face", card, UiBox::Fill()), UiTheme::panelSolid, 36.0f, {}, true);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = face;
    button->disabledColor = {0.55f, 0.55f, 0.6f, 1.0f};  // a locked card is darker than an open one
    MenuManager* menu = parts.menu;
    // The click listener outlives the build, so it keeps its own reference to the menu and a copy
    // of the index, and nothing from the parts.
    Ref<MenuManager> ref = menu;
    button->onClick.AddPersistentListener([ref, index] { ref.Required()->SelectLevel(index); });

    LevelsButton entry;
    entry.levelButton = button;
    entry.currentType = data.currentType;
    entry.missionDescription = parts.data.texts.Get(data.missionText);
    UiKit::Label("Caption", card, UiBox::At({0.5f, 1.0f}, {0.0f, -30.0f}, {380.0f, 40.0f}),
                 parts.T("menu.level"), UiTheme::smallSize, UiTheme::textDim, TextAnchor::MiddleCenter, true);
    // A locked level keeps its number, dimmed, with a small padlock in its corner; the open level's
    // bright number is drawn over it.
    UiKit::Label("LockedNumber", card, UiBox::At({0.5f, 1.0f}, {0.0f, -70.0f}, {380.0f, 150.0f}),
                 std::to_string(index + 1), 130.0f, UiTheme::textDim * glm::vec4(1, 1, 1, 0.5f),
                 TextAnchor::MiddleCenter, true);
    // Shares the box and size of the dimmed number so that it covers it exactly; it must be made
    // after it to be drawn on top.
    entry.levelNoText =
        UiKit::Label("Number", card, UiBox::At({0.5f, 1.0f}, {0.0f, -70.0f}, {380.0f, 150.0f}),
                     std::to_string(index + 1), 130.0f, UiTheme::text, TextAnchor::MiddleCenter, true)
            ->gameObject();
    GameObject* lock = UiKit::Node("Lock", card, UiBox::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {70.0f, 70.0f}));
    UiKit::Image(lock, UiTheme::textDim, 0.0f, "padlock");
    entry.lockIcon = lock;
    Text* name = UiKit::Label("Name", card, UiBox::At({0.5f, 1.0f}, {0.0f, -235.0f}, {390.0f, 50.0f}),
                              data.name, UiTheme::smallSize, UiTheme::text, TextAnchor::MiddleCenter, true);
    name->wrap = false;
    // The text key is put together from the plane type's name, so a new plane type needs a
    // matching "menu.levelNeeds." text.
    UiKit::Label("Type", card, UiBox::At({0.5f, 1.0f}, {0.0f, -288.0f}, {390.0f, 40.0f}),
                 parts.T(("menu.levelNeeds." + PlaneTypeName(data.currentType)).c_str()), 24.0f,
                 UiTheme::gold, TextAnchor::MiddleCenter, true);
    entry.emptyStars = StarRow("EmptyStars", card, glm::vec4(1.0f, 1.0f, 1.0f, 0.22f));
    // Made after the dimmed row, so gold stars cover the empty ones beneath them.
    entry.stars = StarRow("Stars", card, UiTheme::gold);
    // The entry is added last, once its fields are filled, because the list stores a copy.
    menu->levels.push_back(entry);
}
