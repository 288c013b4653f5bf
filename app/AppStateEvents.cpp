/*
 * Folds four window event types into two app states and notifies only on a change, so FocusLost
 * followed by Background reports one switch.
 */
#include "app/AppStateEvents.h"

#include "app/AppSwitch.h"
#include "engine/core/Runtime.h"

void AppStateEvents::Feed(const std::vector<WindowEvent>& events) {
    // Events fed without a current Runtime are dropped and leave inBackground_ unchanged.
    if (!Runtime::HasCurrent()) return;
    for (const WindowEvent& e : events) {
        const bool leaves = e.type == WindowEventType::Background || e.type == WindowEventType::FocusLost;
        const bool returns = e.type == WindowEventType::Foreground || e.type == WindowEventType::FocusGained;
        if (leaves && !inBackground_) {
            inBackground_ = true;
            NotifyAppSwitch(AppState::Background);
        } else if (returns && inBackground_) {
            inBackground_ = false;
            NotifyAppSwitch(AppState::Foreground);
        }
    }
}
