#include "game/menu/QuitManager.h"

#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"

void QuitManager::Start() {
    // Committed now rather than at the runtime's end: on a phone the process may not get that far.
    Prefs::Save();
    Application::Quit();
}
