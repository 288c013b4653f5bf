/*
 * Copies the current level's entry into the label once, at start; without a label, a game or a
 * matching entry, the label keeps its text.
 */
#include "game/presentation/PerLevelText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flight/GameManager.h"

void PerLevelText::Start() {
    auto* label = gameObject()->GetComponent<Text>();
    GameManager* game = GameManager::instance.get();
    if (!label || !game || game->levelNo < 0 || game->levelNo >= static_cast<int>(texts.size())) return;
    label->text = texts[static_cast<size_t>(game->levelNo)];
}
