/*
 * Turns a hex colour from text into float channels from 0 to 1, giving an empty result for a wrong
 * length or a bad digit.
 */
#include "content/models/PlaneColors.h"

std::optional<glm::vec4> PlaneColors::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes (1, 0.502, 0, 1).
    glm::vec4 color{1.0f};
    for (size_t channel = 0; channel * 2 < text.size(); ++channel) {
        const int high = nibble(text[channel * 2]), low = nibble(text[channel * 2 + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}
