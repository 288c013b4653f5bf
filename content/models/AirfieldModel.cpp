#include "content/models/AirfieldModel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace {

constexpr float kPaintLift = 0.05f;  // markings float this far over their surface, clear of its depth

// A flat rectangle of paint on the plane through `origin` spanned by `right` and `up` (unit vectors),
// facing `right x up`, covering u in [u0, u1] and v in [v0, v1].
void PaintRect(MeshBuilder& builder, const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up,
               float u0, float u1, float v0, float v1, const glm::vec4& color) {
    auto at = [&](float u, float v) { return origin + right * u + up * v; };
    builder.Quad(at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1), color);
}

// Seven-segment digits, the way runway numbers are painted.
void PaintNumber(MeshBuilder& builder, std::string_view digits, const glm::vec3& origin,
                 const glm::vec3& right, const glm::vec3& up, float height, const glm::vec4& color) {
    // Segments a to g as bits: top, top right, bottom right, bottom, bottom left, top left, middle.
    constexpr unsigned kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float width = height * 0.45f, stroke = height * 0.12f, gap = height * 0.2f;
    const float total =
        width * static_cast<float>(digits.size()) + gap * static_cast<float>(digits.size() - 1);
    float left = -total * 0.5f;
    for (char digit : digits) {
        if (digit < '0' || digit > '9') continue;
        const unsigned s = kSegments[digit - '0'];
        const float l = left, r = left + width, h = height, m = height * 0.5f;
        if (s & 0x01) PaintRect(builder, origin, right, up, l, r, h - stroke, h, color);
        if (s & 0x02) PaintRect(builder, origin, right, up, r - stroke, r, m, h, color);
        if (s & 0x04) PaintRect(builder, origin, right, up, r - stroke, r, 0.0f, m, color);
        if (s & 0x08) PaintRect(builder, origin, right, up, l, r, 0.0f, stroke, color);
        if (s & 0x10) PaintRect(builder, origin, right, up, l, l + stroke, 0.0f, m, color);
        if (s & 0x20) PaintRect(builder, origin, right, up, l, l + stroke, m, h, color);
        if (s & 0x40)
            PaintRect(builder, origin, right, up, l, r, m - stroke * 0.5f, m + stroke * 0.5f, color);
        left += width + gap;
    }
}

// Paint lying on the ground at height y: x in [x0, x1], z in [z0, z1], facing up.
void PaintGround(MeshBuilder& builder, float y, float x0, float x1, float z0, float z1,
                 const glm::vec4& color) {
    builder.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, color);
}

// Both sides of a wall panel: `outside` faces along right x up, the other side faces back.
void TwoSidedRect(MeshBuilder& builder, const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up,
                  float u0, float u1, float v0, float v1, const glm::vec4& outside, const glm::vec4& inside) {
    PaintRect(builder, origin, right, up, u0, u1, v0, v1, outside);
    PaintRect(builder, origin, -right, up, -u1, -u0, v0, v1, inside);
}

}  // namespace

Mesh BuildRunway() {
    using L = AirfieldLayout;
    MeshBuilder builder;
    const float halfLength = L::kRunwayLength * 0.5f, halfWidth = L::kRunwayWidth * 0.5f;
    const float paint = L::kRunwayTop + kPaintLift;
    builder.Box({0.0f, (L::kRunwayTop - 0.3f) * 0.5f, 0.0f},
                {L::kRunwayWidth, L::kRunwayTop + 0.3f, L::kRunwayLength}, Palette::kAsphalt);

    // Edge lines, and the centre line dashed between the two numbers.
    for (float side : {-1.0f, 1.0f}) {
        PaintGround(builder, paint, side * halfWidth - 1.4f, side * halfWidth - 0.5f, -halfLength + 4.0f,
                    halfLength - 4.0f, Palette::kMarking);
    }
    for (float z = -halfLength + 70.0f; z + 24.0f < halfLength - 70.0f; z += 40.0f) {
        PaintGround(builder, paint, -0.45f, 0.45f, z, z + 24.0f, Palette::kMarking);
    }
    // Each end: piano-key threshold bars, the number seen by a plane landing over that end, aiming-point
    // blocks and touchdown-zone bars.
    struct End {
        float sign;             // +1 for the +Z end
        std::string_view name;  // landing towards -Z is heading 36
    };
    for (const End& end : {End{1.0f, "36"}, End{-1.0f, "18"}}) {
        const float threshold = end.sign * (halfLength - 6.0f);
        for (int bar = 0; bar < 4; ++bar) {
            const float x = 2.2f + static_cast<float>(bar) * 3.0f;
            for (float side : {-1.0f, 1.0f}) {
                const float x0 = side * x, x1 = side * (x + 1.8f);
                PaintGround(builder, paint, std::min(x0, x1), std::max(x0, x1),
                            std::min(threshold, threshold - end.sign * 30.0f),
                            std::max(threshold, threshold - end.sign * 30.0f), Palette::kMarking);
            }
        }
        const glm::vec3 approach{0.0f, 0.0f, -end.sign};  // the way a landing plane rolls
        const glm::vec3 right = glm::cross(approach, glm::vec3(0, 1, 0));
        PaintNumber(builder, end.name, glm::vec3(0.0f, paint, threshold) + approach * 40.0f, right, approach,
                    14.0f, Palette::kMarking);
        for (float distance : {150.0f, 250.0f}) {
            const float length = distance == 250.0f ? 45.0f : 22.0f;
            const float width = distance == 250.0f ? 4.0f : 1.8f;
            for (float side : {-1.0f, 1.0f}) {
                const float inner = side * 5.0f, outer = side * (5.0f + width);
                const float z0 = threshold + approach.z * distance, z1 = z0 + approach.z * length;
                PaintGround(builder, paint, std::min(inner, outer), std::max(inner, outer), std::min(z0, z1),
                            std::max(z0, z1), Palette::kMarking);
            }
        }
    }

    // Taxiway to the apron, with its yellow centre line, and the apron with parking boxes.
    const float apronTop = L::kRunwayTop;
    const float apronX0 = L::kApronCenter.x - 50.0f, apronX1 = L::kApronCenter.x + 50.0f;
    builder.Box({(halfWidth + apronX0) * 0.5f, (apronTop - 0.3f) * 0.5f, 0.0f},
                {apronX0 - halfWidth, apronTop + 0.3f, 22.0f}, Palette::kAsphalt);
    PaintGround(builder, apronTop + kPaintLift, halfWidth, apronX0, -0.4f, 0.4f, Palette::kYellow);
    builder.Box({L::kApronCenter.x, (apronTop - 0.3f) * 0.5f, 0.0f}, {100.0f, apronTop + 0.3f, 240.0f},
                Palette::kConcrete);
    for (int stand = 0; stand < 4; ++stand) {
        const float z = -75.0f + static_cast<float>(stand) * 50.0f;
        PaintGround(builder, apronTop + kPaintLift, apronX0 + 8.0f, apronX1 - 8.0f, z - 0.3f, z + 0.3f,
                    Palette::kYellow);
        PaintGround(builder, apronTop + kPaintLift, apronX0 + 8.0f, apronX0 + 8.6f, z - 20.0f, z + 20.0f,
                    Palette::kYellow);
    }
    return builder.Build("Runway");
}

Mesh BuildControlTower() {
    MeshBuilder builder;
    // Operations block at the foot, with window bands.
    builder.Box({0.0f, 2.6f, 0.0f}, {13.0f, 5.2f, 9.0f}, Palette::kPlaster);
    builder.Box({0.0f, 5.35f, 0.0f}, {13.4f, 0.3f, 9.4f}, Palette::kRoof);
    for (float y : {1.4f, 3.6f}) {
        PaintRect(builder, {0.0f, y, -4.5f - 0.03f}, {-1, 0, 0}, {0, 1, 0}, -5.8f, 5.8f, 0.0f, 1.1f,
                  Palette::kGlass);
        PaintRect(builder, {0.0f, y, 4.5f + 0.03f}, {1, 0, 0}, {0, 1, 0}, -5.8f, 5.8f, 0.0f, 1.1f,
                  Palette::kGlass);
    }
    PaintRect(builder, {0.0f, 0.0f, -4.5f - 0.03f}, {-1, 0, 0}, {0, 1, 0}, 1.2f, 3.0f, 0.0f, 2.4f,
              Palette::kDarkGrey);
    // Shaft, cab, roof, mast.
    builder.Cylinder({0.0f, 5.2f, 0.0f}, {0.0f, 20.0f, 0.0f}, 2.6f, 8, Palette::kConcrete);
    builder.Frustum({0.0f, 19.5f, 0.0f}, {0.0f, 20.6f, 0.0f}, 3.0f, 4.4f, 8, Palette::kPlaster);
    builder.Frustum({0.0f, 20.6f, 0.0f}, {0.0f, 24.4f, 0.0f}, 4.2f, 4.9f, 8, Palette::kGlass);
    builder.Frustum({0.0f, 24.4f, 0.0f}, {0.0f, 25.2f, 0.0f}, 5.3f, 4.4f, 8, Palette::kRoof);
    builder.Cylinder({0.0f, 25.2f, 0.0f}, {0.0f, 29.0f, 0.0f}, 0.12f, 4, Palette::kLightGrey);
    builder.Box({0.0f, 29.2f, 0.0f}, {0.45f, 0.45f, 0.45f}, Palette::kRed);
    builder.Box({1.8f, 25.7f, 0.8f}, {1.4f, 1.0f, 1.4f}, Palette::kLightGrey);  // radar housing
    return builder.Build("ControlTower");
}

Mesh BuildHangar() {
    MeshBuilder builder;
    constexpr float kHalfWidth = 20.0f, kHalfDepth = 18.0f, kWall = 8.0f, kRise = 6.0f, kFloor = 0.15f;
    constexpr int kArchSegments = 8;
    const glm::vec4 outside = Palette::kSlate, inside = Palette::kLightGrey;
    auto arch = [&](int i) {
        const float angle = 3.14159265f * static_cast<float>(i) / kArchSegments;
        return glm::vec2(kHalfWidth * std::cos(angle), kWall + kRise * std::sin(angle));
    };

    builder.Box({0.0f, kFloor * 0.5f, 0.0f}, {kHalfWidth * 2.0f, kFloor, kHalfDepth * 2.0f},
                Palette::kConcrete);
    const float floorPaint = kFloor + 0.03f;
    builder.Push().Translate({0.0f, floorPaint, 2.0f});
    builder.Ring(9.0f, 9.6f, 24, Palette::kYellow);
    builder.Pop();
    // The floor reads "24" to someone standing in the door.
    PaintNumber(builder, "24", {0.0f, floorPaint, -13.0f}, {-1, 0, 0}, {0, 0, 1}, 5.0f, Palette::kYellow);

    // Roof: the arch, metal outside and light inside.
    for (int i = 0; i < kArchSegments; ++i) {
        const glm::vec2 a = arch(i), b = arch(i + 1);
        const glm::vec3 a0{a.x, a.y, -kHalfDepth}, a1{a.x, a.y, kHalfDepth};
        const glm::vec3 b0{b.x, b.y, -kHalfDepth}, b1{b.x, b.y, kHalfDepth};
        builder.Quad(a0, b0, b1, a1, outside);
        builder.Quad(a0, a1, b1, b0, inside);
    }
    // Side walls with a row of clerestory windows.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 origin{side * kHalfWidth, 0.0f, 0.0f};
        const glm::vec3 along{0.0f, 0.0f, -side};  // right x up faces outwards
        TwoSidedRect(builder, origin, along, {0, 1, 0}, -kHalfDepth, kHalfDepth, 0.0f, kWall,
                     Palette::kPlaster, inside);
        for (int window = 0; window < 6; ++window) {
            const float u = -16.2f + static_cast<float>(window) * 6.0f;
            PaintRect(builder, origin + glm::vec3(side * 0.03f, 0.0f, 0.0f), along, {0, 1, 0}, u, u + 3.6f,
                      5.4f, 6.8f, Palette::kGlass);
        }
    }
    // Back wall: a rectangle under the arch.
    std::vector<glm::vec3> back;
    back.push_back({-kHalfWidth, 0.0f, kHalfDepth});
    back.push_back({kHalfWidth, 0.0f, kHalfDepth});
    for (int i = 0; i <= kArchSegments; ++i)
        back.push_back({arch(i).x, arch(i).y, kHalfDepth});
    builder.Polygon(back, Palette::kPlaster);
    builder.Polygon(std::vector<glm::vec3>(back.rbegin(), back.rend()), inside);
    // Door end: two pillars, a header beam and the gable above; the opening is 34 m by 7 m.
    const glm::vec3 front{0.0f, 0.0f, -kHalfDepth};
    const glm::vec3 facingOut{-1, 0, 0};  // right x up = -Z
    TwoSidedRect(builder, front, facingOut, {0, 1, 0}, -kHalfWidth, -17.0f, 0.0f, kWall, Palette::kPlaster,
                 inside);
    TwoSidedRect(builder, front, facingOut, {0, 1, 0}, 17.0f, kHalfWidth, 0.0f, kWall, Palette::kPlaster,
                 inside);
    TwoSidedRect(builder, front, facingOut, {0, 1, 0}, -17.0f, 17.0f, 7.0f, kWall, Palette::kOrange, inside);
    std::vector<glm::vec3> gable;
    for (int i = kArchSegments; i >= 0; --i)
        gable.push_back({arch(i).x, arch(i).y, -kHalfDepth});
    builder.Polygon(gable, outside);
    builder.Polygon(std::vector<glm::vec3>(gable.rbegin(), gable.rend()), inside);
    PaintNumber(builder, "24", {0.0f, kWall + 1.0f, -kHalfDepth - 0.04f}, {-1, 0, 0}, {0, 1, 0}, 3.6f,
                Palette::kWhite);
    return builder.Build("Hangar");
}

Mesh BuildAirfield() {
    using L = AirfieldLayout;
    MeshBuilder builder;
    builder.Merge(BuildRunway());
    builder.Push().Translate(L::kTowerPosition);
    builder.Merge(BuildControlTower());
    builder.Pop();
    builder.Push().Translate(L::kHangarPosition).Rotate(90.0f, {0, 1, 0});
    builder.Merge(BuildHangar());
    builder.Pop();
    return builder.Build("Airfield");
}
