/*
 * Passes an app-state change to the ads service's event, if a Runtime exists.
 */
#include "app/AppSwitch.h"

#include "engine/core/Runtime.h"
#include "engine/services/Services.h"

void NotifyAppSwitch(AppState state) {
    if (!Runtime::HasCurrent()) return;
    Services::Ads().AppStateChanged().Invoke(state);
}
