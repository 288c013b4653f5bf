#pragma once
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

// The interface's look read from ui_theme.json: the colours of panels, buttons, banners and the touch
// stick, and the corner radii and text sizes for a 1920x1080 reference screen. Every value must be
// present, so a designer's typo is an error rather than a silently black button.
struct UiThemeFile {
    static constexpr const char* kName = "ui_theme.json";

    glm::vec4 panel{}, panelSolid{}, panelEdge{}, backdrop{}, track{}, text{}, textDim{}, action{},
        secondary{}, good{}, danger{}, warning{}, gold{}, checkpoint{}, water{}, missWarningBanner{},
        dangerBanner{}, grip{}, stickBase{}, stickRim{}, stickKnob{}, rewardClaimed{}, rewardToday{},
        rewardNext{}, rewardLocked{}, splashSky{};
    float radius = 0.0f, buttonRadius = 0.0f, titleSize = 0.0f, headingSize = 0.0f, bodySize = 0.0f,
          buttonTextSize = 0.0f, readoutSize = 0.0f, smallSize = 0.0f;
    // The picture a plane's button shows, by plane type ("Helicopter" -> "helicopter"): every type named,
    // each with one of the interface's sprites.
    std::map<std::string, std::string> planeIcons;

    static UiThemeFile Parse(std::string_view text);

    // The look the builders use. GameData::Load installs the loaded file here, so every scene built
    // after loading (by the game or a test) reads the designer's values through UiTheme.
    static const UiThemeFile& Shown();
    static void Show(const UiThemeFile& theme);
};
