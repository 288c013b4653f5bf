#pragma once
#include "engine/services/AppState.h"

// The app leaving the screen or coming back, as a phone's app switch reports it: the ad network's
// app-state event fires (the app-open ad listens to it). The window's minimise and restore and the
// scenario steps `background` and `foreground` come through here.
void NotifyAppSwitch(AppState state);
