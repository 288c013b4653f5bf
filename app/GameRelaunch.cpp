#include "app/GameRelaunch.h"

#include "app/StoredSelection.h"
#include "content/data/GameData.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"

void GameRelaunch::Close(bool killed) {
    // A killed game saves nothing more: the settings file is let go first, so what the objects write as
    // they go reaches no file.
    if (killed) Prefs::Abandon();
    runtime_.UnloadEverything();
    if (!killed) Prefs::Close();  // commits what closing wrote, and waits for the disk
    Time::timeScale = 1.0f;       // a new process starts unpaused
}

std::string GameRelaunch::Open() {
    std::string error;
    if (!ServicesBuilder::SetUp(services_, &error)) return error;
    if (!Prefs::Open(prefsPath_) && Prefs::OwnedElsewhere())
        return prefsPath_ + " is in use by another running game";
    StoredSelection::Repair(*data_);
    return "";
}
