/*
 * Maps sprite ids to text names and back through one table.
 */
#include "engine/render/Sprite.h"

#include <array>

namespace {
// In enumerator order, as the index is the id. A missing entry would leave a null pointer at the
// end, which SpriteFromName would then compare against.
constexpr std::array<const char*, static_cast<size_t>(SpriteId::Count)> kNames = {
    "none",   "rounded_panel", "circle", "ring",         "star", "padlock", "coin",       "plane",
    "arrow",  "gear",          "play",   "pause",        "home", "rewind",  "speaker",    "speaker_muted",
    "camera", "check",         "cross",  "star_outline", "jet",  "cargo",   "helicopter",
};
}  // namespace

const char* SpriteName(SpriteId id) {
    const auto index = static_cast<size_t>(id);
    return index < kNames.size() ? kNames[index] : "unknown";
}

std::optional<SpriteId> SpriteFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<SpriteId>(i);
    }
    return std::nullopt;
}
