#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"
#include "engine/render/WindowEvent.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"

class RenderSystem;
class SandboxAdDisplay;

// Draws what the sandbox ad network and consent SDK have on screen, over everything else, the way a
// test-mode SDK would: the full-screen test ad with its countdown and close button (a rewarded video
// also has a progress bar and says when the reward is earned), the banners and medium rectangle at their
// corners and sizes, and the consent form as a modal dialog. Presses on them go to the sandbox (a press
// on a creative is an ad click) and do not reach the game below.
class SandboxAdOverlay {
public:
    // Puts the overlay on top of the window's interface and in front of its input.
    static void Attach(RenderSystem& render);

    // Where things are for a viewport, in pixels (public for tests).
    struct FullScreenLayout {
        UiRect screen, card, closeButton, clickArea, progressBar;
    };
    struct ConsentLayout {
        UiRect dialog, consentButton, refuseButton;
    };
    static FullScreenLayout LayFullScreen(glm::ivec2 viewport);
    static ConsentLayout LayConsent(glm::ivec2 viewport);
    static UiRect BannerRect(AdPosition position, AdSize size, glm::ivec2 viewport);
    // Density: pixels per density-independent pixel of a phone held sideways.
    static float Density(glm::ivec2 viewport);

    static void Paint(SandboxAdDisplay& display, UiDrawList& out, glm::ivec2 viewport);
    // Handles a press; true when the overlay took the event (it covers the place pressed).
    static bool Press(SandboxAdDisplay& display, glm::vec2 position, glm::ivec2 viewport);
    // Whether the overlay takes this event away from the game.
    static bool Handle(SandboxAdDisplay& display, const WindowEvent& event, glm::ivec2 viewport);
};
