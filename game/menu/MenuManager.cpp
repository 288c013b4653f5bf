#include "game/menu/MenuManager.h"

#include "game/foundation/Coins.h"

void MenuManager::AddCoins(int i) {
    Coins::Pay(i);
}
void MenuManager::UnlockRandomPlane() {}
