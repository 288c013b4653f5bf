#pragma once
#include <glm/glm.hpp>

#include "content/data/UiThemeFile.h"

// The interface's look: dark glassy panels, warm orange actions, gold for rewards, sizes for a
// 1920x1080 reference screen held in the hand (big targets, big numbers). The values are the
// designer's, from ui_theme.json; each name here refers into the loaded theme, so it reads the
// file's value once GameData::Load has run (so they are named as the values they are, not as
// constants: loading other game data changes them).
namespace UiTheme {
constexpr glm::vec4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
inline const glm::vec4& panel = UiThemeFile::Shown().panel;
inline const glm::vec4& panelSolid = UiThemeFile::Shown().panelSolid;
inline const glm::vec4& panelEdge = UiThemeFile::Shown().panelEdge;
inline const glm::vec4& backdrop = UiThemeFile::Shown().backdrop;
inline const glm::vec4& track = UiThemeFile::Shown().track;
inline const glm::vec4& text = UiThemeFile::Shown().text;
inline const glm::vec4& textDim = UiThemeFile::Shown().textDim;
inline const glm::vec4& action = UiThemeFile::Shown().action;  // the main button of a panel
inline const glm::vec4& secondary = UiThemeFile::Shown().secondary;
inline const glm::vec4& good = UiThemeFile::Shown().good;
inline const glm::vec4& danger = UiThemeFile::Shown().danger;
inline const glm::vec4& warning = UiThemeFile::Shown().warning;
inline const glm::vec4& gold = UiThemeFile::Shown().gold;
inline const glm::vec4& checkpoint = UiThemeFile::Shown().checkpoint;
inline const glm::vec4& water = UiThemeFile::Shown().water;
inline const glm::vec4& missWarningBanner = UiThemeFile::Shown().missWarningBanner;
inline const glm::vec4& dangerBanner = UiThemeFile::Shown().dangerBanner;  // too low, too high
inline const glm::vec4& grip = UiThemeFile::Shown().grip;                  // lines on a lever's handle
inline const glm::vec4& stickBase = UiThemeFile::Shown().stickBase;
inline const glm::vec4& stickRim = UiThemeFile::Shown().stickRim;
inline const glm::vec4& stickKnob = UiThemeFile::Shown().stickKnob;
// The daily reward calendar: claimed days green, the day on offer gold, the next one blue, the rest dim.
inline const glm::vec4& rewardClaimed = UiThemeFile::Shown().rewardClaimed;
inline const glm::vec4& rewardToday = UiThemeFile::Shown().rewardToday;
inline const glm::vec4& rewardNext = UiThemeFile::Shown().rewardNext;
inline const glm::vec4& rewardLocked = UiThemeFile::Shown().rewardLocked;
// The splash screen: a deep evening blue.
inline const glm::vec4& splashSky = UiThemeFile::Shown().splashSky;

inline const float& radius = UiThemeFile::Shown().radius;              // panel corners
inline const float& buttonRadius = UiThemeFile::Shown().buttonRadius;  // button corners
inline const float& titleSize = UiThemeFile::Shown().titleSize;
inline const float& headingSize = UiThemeFile::Shown().headingSize;
inline const float& bodySize = UiThemeFile::Shown().bodySize;
inline const float& buttonTextSize = UiThemeFile::Shown().buttonTextSize;
inline const float& readoutSize = UiThemeFile::Shown().readoutSize;
inline const float& smallSize = UiThemeFile::Shown().smallSize;
}  // namespace UiTheme
