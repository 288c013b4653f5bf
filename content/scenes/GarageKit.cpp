/*
 * Composes the menu's recurring pieces from UiKit's primitives. Each builder works from the outer
 * node inward and returns the part its caller fills or changes later. CoinCounter also adds its
 * text to the menu's list, so its balance needs no further wiring.
 */
#include "content/scenes/GarageKit.h"

#include <algorithm>

#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/menu/MenuManager.h"

namespace GarageKit {

std::function<void()> On(MenuManager* menu, void (MenuManager::*action)()) {
    // The callback keeps a Ref, not the raw pointer, and asks Required() at each press.
    Ref<MenuManager> ref = menu;
    return [ref, action] { (ref.Required()->*action)(); };
}

GameObject* Card(const std::string& name, GameObject* parent, const std::string& title, glm::vec2 size,
                 glm::vec4 ribbonColor, GameObject** panel) {
    GameObject* backdrop = UiKit::ModalBackdrop(name, parent);
    GameObject* card = UiKit::Node("Card", backdrop, UiBox::Centered(size, {0.0f, -20.0f}));
    // Reaches 4 units past the face on each side and is made first, so it shows as a rim. Its
    // radius of 44 is the face's 40 plus those 4.
    UiKit::Image(UiKit::Node("Edge", card, UiBox::Fill(-4.0f)), UiTheme::panelEdge, 44.0f);
    UiKit::Image(UiKit::Node("Face", card, UiBox::Fill()), UiTheme::panelSolid, 40.0f);
    // A 700-wide card gets a 580-wide ribbon, and from 880 up the width stays at 760.
    GameObject* ribbon = UiKit::Panel(
        "Ribbon", card, UiBox::At({0.5f, 1.0f}, {0.0f, 46.0f}, {std::min(size.x - 120.0f, 760.0f), 110.0f}),
        ribbonColor, 34.0f);
    Text* heading = UiKit::Label("Title", ribbon, UiBox::Fill(), title, 56.0f, UiTheme::text,
                                 TextAnchor::MiddleCenter, true);
    heading->wrap = false;
    *panel = backdrop;
    return card;
}

Text* CoinCounter(MenuManager* menu, GameObject* parent, const UiBox& box) {
    GameObject* pill = UiKit::Panel("Coins", parent, box, UiTheme::panel, box.size.y * 0.5f);
    const float h = box.size.y;
    // With a 320 by 90 box the coin spans 18 to 90, and the amount runs from 103.5 to 302.
    UiKit::Image(UiKit::Node("Coin", pill, UiBox::At({0.0f, 0.5f}, {h * 0.2f, 0.0f}, glm::vec2(h * 0.8f))),
                 glm::vec4(1.0f), 0.0f, "coin");
    Text* amount =
        UiKit::Label("Amount", pill, UiBox::At({0.0f, 0.5f}, {h * 1.15f, 0.0f}, {box.size.x - h * 1.35f, h}),
                     "0", h * 0.55f, UiTheme::gold, TextAnchor::MiddleLeft, true);
    menu->coinText.push_back(amount);
    return amount;
}

UiImage* StatBar(GameObject* parent, const std::string& caption, float y, glm::vec4 color, float width) {
    GameObject* row = UiKit::Node(caption, parent, UiBox::At({0.5f, 1.0f}, {0.0f, y}, {width, 90.0f}));
    UiKit::Label("Caption", row, UiBox::At({0.0f, 1.0f}, {0.0f, 0.0f}, {width, 40.0f}), caption,
                 UiTheme::smallSize, UiTheme::textDim, TextAnchor::MiddleLeft, true);
    GameObject* track = UiKit::Panel("Track", row, UiBox::At({0.0f, 0.0f}, {0.0f, 8.0f}, {width, 30.0f}),
                                     UiTheme::track, 15.0f);
    UiImage* fill = UiKit::Image(UiKit::Node("Fill", track, UiBox::Fill()), color, 0.0f);
    // The image spans the whole track, and the fill amount decides how much of it is drawn.
    fill->fillMethod = FillMethod::Horizontal;
    return fill;
}

}  // namespace GarageKit
