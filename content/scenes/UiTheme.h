#pragma once
#include <glm/glm.hpp>

// The interface's look: dark glassy panels, warm orange actions, gold for rewards, sizes for a
// 1920x1080 reference screen held in the hand (big targets, big numbers).
namespace UiTheme {
constexpr glm::vec4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
inline constexpr glm::vec4 kPanel = Rgb(0.05f, 0.08f, 0.15f, 0.78f);
inline constexpr glm::vec4 kPanelSolid = Rgb(0.07f, 0.11f, 0.20f, 0.96f);
inline constexpr glm::vec4 kPanelEdge = Rgb(0.30f, 0.55f, 0.95f, 0.55f);
inline constexpr glm::vec4 kBackdrop = Rgb(0.0f, 0.0f, 0.0f, 0.55f);
inline constexpr glm::vec4 kTrack = Rgb(0.02f, 0.04f, 0.08f, 0.70f);
inline constexpr glm::vec4 kText = Rgb(1.0f, 1.0f, 1.0f);
inline constexpr glm::vec4 kTextDim = Rgb(0.72f, 0.80f, 0.92f);
inline constexpr glm::vec4 kAction = Rgb(1.0f, 0.58f, 0.12f);  // the main button of a panel
inline constexpr glm::vec4 kSecondary = Rgb(0.22f, 0.47f, 0.90f);
inline constexpr glm::vec4 kGood = Rgb(0.22f, 0.78f, 0.36f);
inline constexpr glm::vec4 kDanger = Rgb(0.92f, 0.22f, 0.20f);
inline constexpr glm::vec4 kWarning = Rgb(1.0f, 0.74f, 0.10f);
inline constexpr glm::vec4 kGold = Rgb(1.0f, 0.82f, 0.22f);
inline constexpr glm::vec4 kCheckpoint = Rgb(0.35f, 1.0f, 0.65f);
inline constexpr glm::vec4 kWater = Rgb(0.30f, 0.65f, 1.0f);
inline constexpr glm::vec4 kMissWarningBanner = Rgb(0.95f, 0.45f, 0.08f, 0.92f);
inline constexpr glm::vec4 kDangerBanner = Rgb(0.88f, 0.16f, 0.14f, 0.92f);  // too low, too high
inline constexpr glm::vec4 kGrip = Rgb(1.0f, 1.0f, 1.0f, 0.6f);              // lines on a lever's handle
inline constexpr glm::vec4 kStickBase = Rgb(0.05f, 0.08f, 0.15f, 0.55f);
inline constexpr glm::vec4 kStickRim = Rgb(1.0f, 1.0f, 1.0f, 0.45f);
inline constexpr glm::vec4 kStickKnob = Rgb(1.0f, 1.0f, 1.0f, 0.9f);

inline constexpr float kRadius = 28.0f;        // panel corners
inline constexpr float kButtonRadius = 22.0f;  // button corners
inline constexpr float kTitleSize = 76.0f;
inline constexpr float kHeadingSize = 44.0f;
inline constexpr float kBodySize = 34.0f;
inline constexpr float kButtonTextSize = 40.0f;
inline constexpr float kReadoutSize = 52.0f;
inline constexpr float kSmallSize = 26.0f;
}  // namespace UiTheme
