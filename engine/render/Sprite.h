#pragma once
#include <optional>
#include <string_view>

// The interface's pictures. They are drawn by code into one atlas (see SpriteAtlas): white shapes
// that take the colour of the image that shows them, except the coin, which has its own gold.
enum class SpriteId {
    None,  // no picture: the image is a plain filled rectangle
    RoundedPanel,
    Circle,
    Ring,
    Star,
    Padlock,
    Coin,
    Plane,
    Arrow,  // points right; rotate the image to aim it
    Gear,
    Play,
    Pause,
    Home,
    Rewind,
    Speaker,
    SpeakerMuted,
    Camera,
    Check,
    Cross,
    StarOutline,  // an unlit star: the outline of Star
    Jet,          // swept wings, seen from above, nose up like Plane
    Cargo,        // a broad straight wing with two engines
    Helicopter,   // the rotor's blades over a round cabin and a tail boom
    Count,
};

// "padlock", "coin", "check"... the lower-case name of the enumerator, words joined by '_'.
const char* SpriteName(SpriteId id);
std::optional<SpriteId> SpriteFromName(std::string_view name);
