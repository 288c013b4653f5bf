#include "content/scenes/QuitPanelBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "game/presentation/MrecClearance.h"

void QuitPanelBuilder::Build(GameObject* panel, const GameData& data, std::function<void()> quit,
                             std::function<void()> stay) {
    const GameTexts& texts = data.texts;
    UiKit::Dialog dialog =
        UiKit::ConfirmDialog("Backdrop", panel, texts.Get("quit.title"), texts.Get("quit.message"),
                             texts.Get("quit.no"), texts.Get("quit.yes"), std::move(stay), std::move(quit));
    dialog.panel->SetActive(true);  // the menu shows and hides the panel's root
    // The medium rectangle ad shows at the bottom left while this panel is open: the card stays clear of it.
    dialog.card->AddComponent<MrecClearance>();
}
