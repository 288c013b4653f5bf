#include "game/menu/MenuManager.h"

#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

void MenuManager::AddCoins(int i) {
    Prefs::SetInt(PrefKeys::Cash, Prefs::GetInt(PrefKeys::Cash) + i);
}
void MenuManager::UnlockRandomPlane() {}
