#pragma once

// Which interface layer draws over which (a higher order is drawn later, on top, and takes touches first).
// Every canvas of the game takes its order from here, so a new layer is placed by reading one list.
namespace CanvasOrder {
inline constexpr int kFlightControls = 0;    // sticks, levers, speed buttons
inline constexpr int kMinimap = 1;           // inside the flight canvas
inline constexpr int kGameplayControls = 8;  // the end button of a drop or spray
inline constexpr int kCaption = 9;           // a cut-scene's caption
inline constexpr int kOverlay = 10;          // HUD banners and warnings
inline constexpr int kMenu = 10;             // the splash screen and the hangar menu
inline constexpr int kTutorial = 12;
inline constexpr int kFader = 15;       // the fade to black around a checkpoint gameplay
inline constexpr int kPanels = 20;      // level complete, fail, pause, alert
inline constexpr int kCovers = 30;      // loading covers
inline constexpr int kKeptPanels = 30;  // settings and coin store, kept across loads
inline constexpr int kPopUps = 35;      // built with the services
inline constexpr int kAds = 50;         // built with the services: the ad overlays sit over everything
}  // namespace CanvasOrder
