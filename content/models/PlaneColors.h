#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

// A plane's paint scheme. Designers pick it per plane; the models decide where each colour goes
// (the body, the stripes and control surfaces, the small accents such as spinners and wing tips).
struct PlaneColors {
    glm::vec4 primary{1.0f};
    glm::vec4 secondary{1.0f};
    glm::vec4 accent{1.0f};

    bool operator==(const PlaneColors&) const = default;

    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional), as the plane data writes colours; empty when the
    // text is anything else.
    static std::optional<glm::vec4> ParseHex(std::string_view text);
};
