#pragma once
#include <glm/glm.hpp>

#include "content/data/UiThemeFile.h"

// The interface's look: dark glassy panels, warm orange actions, gold for rewards, sizes for a
// 1920x1080 reference screen held in the hand (big targets, big numbers). The values are the
// designer's, from ui_theme.json; each name here refers into the loaded theme, so it reads the
// file's value once GameData::Load has run.
namespace UiTheme {
constexpr glm::vec4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
inline const glm::vec4& kPanel = UiThemeFile::Shown().panel;
inline const glm::vec4& kPanelSolid = UiThemeFile::Shown().panelSolid;
inline const glm::vec4& kPanelEdge = UiThemeFile::Shown().panelEdge;
inline const glm::vec4& kBackdrop = UiThemeFile::Shown().backdrop;
inline const glm::vec4& kTrack = UiThemeFile::Shown().track;
inline const glm::vec4& kText = UiThemeFile::Shown().text;
inline const glm::vec4& kTextDim = UiThemeFile::Shown().textDim;
inline const glm::vec4& kAction = UiThemeFile::Shown().action;  // the main button of a panel
inline const glm::vec4& kSecondary = UiThemeFile::Shown().secondary;
inline const glm::vec4& kGood = UiThemeFile::Shown().good;
inline const glm::vec4& kDanger = UiThemeFile::Shown().danger;
inline const glm::vec4& kWarning = UiThemeFile::Shown().warning;
inline const glm::vec4& kGold = UiThemeFile::Shown().gold;
inline const glm::vec4& kCheckpoint = UiThemeFile::Shown().checkpoint;
inline const glm::vec4& kWater = UiThemeFile::Shown().water;
inline const glm::vec4& kMissWarningBanner = UiThemeFile::Shown().missWarningBanner;
inline const glm::vec4& kDangerBanner = UiThemeFile::Shown().dangerBanner;  // too low, too high
inline const glm::vec4& kGrip = UiThemeFile::Shown().grip;                  // lines on a lever's handle
inline const glm::vec4& kStickBase = UiThemeFile::Shown().stickBase;
inline const glm::vec4& kStickRim = UiThemeFile::Shown().stickRim;
inline const glm::vec4& kStickKnob = UiThemeFile::Shown().stickKnob;
// The daily reward calendar: claimed days green, the day on offer gold, the next one blue, the rest dim.
inline const glm::vec4& kRewardClaimed = UiThemeFile::Shown().rewardClaimed;
inline const glm::vec4& kRewardToday = UiThemeFile::Shown().rewardToday;
inline const glm::vec4& kRewardNext = UiThemeFile::Shown().rewardNext;
inline const glm::vec4& kRewardLocked = UiThemeFile::Shown().rewardLocked;
// The splash screen: a deep evening blue.
inline const glm::vec4& kSplashSky = UiThemeFile::Shown().splashSky;

inline const float& kRadius = UiThemeFile::Shown().radius;              // panel corners
inline const float& kButtonRadius = UiThemeFile::Shown().buttonRadius;  // button corners
inline const float& kTitleSize = UiThemeFile::Shown().titleSize;
inline const float& kHeadingSize = UiThemeFile::Shown().headingSize;
inline const float& kBodySize = UiThemeFile::Shown().bodySize;
inline const float& kButtonTextSize = UiThemeFile::Shown().buttonTextSize;
inline const float& kReadoutSize = UiThemeFile::Shown().readoutSize;
inline const float& kSmallSize = UiThemeFile::Shown().smallSize;
}  // namespace UiTheme
