#pragma once
#include <vector>

#include "engine/render/WindowEvent.h"

// Turns the window's events into the ad SDK's app-state events, as a phone's activity changes would
// be: minimising the window or leaving it is going to the background; coming back to it after that is
// returning to the foreground (which may show an app-open ad).
class AppStateEvents {
public:
    void Feed(const std::vector<WindowEvent>& events);
    bool inBackground() const { return inBackground_; }

private:
    bool inBackground_ = false;
};
