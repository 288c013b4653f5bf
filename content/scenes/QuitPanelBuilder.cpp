/*
 * Lays out a confirmation dialog under a panel the caller supplies: a modal backdrop, a card on
 * it, and a title, a message and two buttons on the card. The words come from the game's text
 * table. The two callbacks are moved into the buttons, so what YES and NO do is decided wholly by
 * the caller.
 */
#include "content/scenes/QuitPanelBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "game/presentation/MrecClearance.h"

void QuitPanelBuilder::Build(GameObject* panel, const GameData& data, std::function<void()> quit,
                             std::function<void()> stay) {
    const GameTexts& texts = data.texts;
    GameObject* backdrop = UiKit::ModalBackdrop("Backdrop", panel, true);
    // The medium rectangle ad shows at the bottom left while this panel is open: the card stays clear of it.
    GameObject* card = UiKit::Panel("Card", backdrop, UiBox::Centered({1000.0f, 560.0f}, {160.0f, 120.0f}),
                                    UiTheme::kPanelSolid, UiTheme::kRadius);
    card->AddComponent<MrecClearance>();  // where the offset is not enough: a narrower screen
    UiKit::Label("Title", card, UiBox::At({0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 110.0f}),
                 texts.Get("quit.title"), UiTheme::kTitleSize, UiTheme::kGold, TextAnchor::MiddleCenter,
                 true);
    UiKit::Label("Message", card, UiBox::Centered({880.0f, 120.0f}, {0.0f, 20.0f}), texts.Get("quit.message"),
                 UiTheme::kHeadingSize * 0.85f, UiTheme::kText);
    // Both buttons are 360 wide and their offsets are 420 apart (-210 to 210), which leaves 60
    // between them.
    UiKit::TextButton("YesButton", card, UiBox::At({0.5f, 0.0f}, {-210.0f, 95.0f}, {360.0f, 120.0f}),
                      texts.Get("quit.yes"), UiTheme::kDanger, std::move(quit));
    UiKit::TextButton("NoButton", card, UiBox::At({0.5f, 0.0f}, {210.0f, 95.0f}, {360.0f, 120.0f}),
                      texts.Get("quit.no"), UiTheme::kGood, std::move(stay));
}
