/*
 * Notes an app switch in the active recorder, then tells the ads' listeners; without a runtime it
 * does nothing.
 */
#include "app/AppSwitch.h"

#include "app/FlightRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"

void NotifyAppSwitch(AppState state) {
    if (!Runtime::HasCurrent()) return;
    if (FlightRecorder* r = FlightRecorder::Active()) r->Note('b', state == AppState::Background ? "0" : "1");
    Services::Ads().AppStateChanged().Invoke(state);
}
