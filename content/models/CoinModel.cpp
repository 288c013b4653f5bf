#include "content/models/CoinModel.h"

#include <cmath>
#include <vector>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace {

// A five-pointed star in the XZ plane with a point towards +Z.
std::vector<glm::vec2> Star(float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = 3.14159265f * static_cast<float>(i) / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back({radius * std::sin(angle), radius * std::cos(angle)});
    }
    return points;
}

}  // namespace

Mesh BuildCoin() {
    constexpr float kRadius = 1.5f, kHalfThickness = 0.18f;
    MeshBuilder builder;
    builder.Cylinder({0.0f, 0.0f, -kHalfThickness}, {0.0f, 0.0f, kHalfThickness}, kRadius, 16,
                     Palette::kCoinGold);
    // A raised rim round each face: a square-section ring half sunk into it.
    for (float side : {-1.0f, 1.0f}) {
        builder.Push().Translate({0.0f, 0.0f, side * kHalfThickness}).Rotate(90.0f, {1, 0, 0});
        builder.Torus(kRadius - 0.14f, 0.1f, 16, 4, Palette::kCoinRim);
        builder.Pop();
    }
    // Front star (facing -Z) and its mirror image on the back.
    for (float side : {1.0f, -1.0f}) {
        builder.Push()
            .Scale({1.0f, 1.0f, side})
            .Translate({0.0f, 0.0f, -kHalfThickness})
            .Rotate(-90.0f, {1, 0, 0});
        builder.Extrude(Star(0.85f, 0.36f), 0.06f, Palette::kCoinStar);
        builder.Pop();
    }
    return builder.Build("Coin");
}
