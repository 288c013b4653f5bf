/*
 * Generates a rectangular city as one mesh, centred on the origin. A street slab goes down first,
 * then each block gets a pavement and becomes either a park or four buildings, which grow taller
 * towards the middle. One random stream is passed by reference through all of it, so an extra draw
 * anywhere shifts the choices made after it.
 */
#include "content/models/CityModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/models/Palette.h"
#include "content/models/TreeModel.h"
#include "engine/render/MeshBuilder.h"

namespace {

constexpr float kFoundation = 15.0f;
constexpr float kStreetTop = 0.05f;
constexpr float kPavementTop = 0.2f;
constexpr float kFloorHeight = 3.5f;

// A small deterministic random stream, so one seed always gives one city.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float Next() {
        state_ = state_ * 747796405u + 2891336453u;
        // The state is scrambled before use, and its top 24 bits become the result. A float holds
        // 24 bits exactly, so the value stays in [0, 1) and cannot round up to 1.
        uint32_t word = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
        word = (word >> 22u) ^ word;
        return static_cast<float>(word >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t state_;
};

// Window bands round a building: one band of glass per floor (every other floor on tall ones).
void AddWindowBands(MeshBuilder& builder, const glm::vec3& center, const glm::vec2& halfSize, float height,
                    Dice& dice) {
    const int floors = static_cast<int>(height / kFloorHeight);
    const int step = floors > 14 ? 2 : 1;
    const glm::vec3 up{0, 1, 0};
    struct Face {
        glm::vec3 normal;
        glm::vec3 right;
        float halfWidth;
        float depth;
    };
    const Face faces[] = {{{0, 0, -1}, {-1, 0, 0}, halfSize.x, halfSize.y},
                          {{0, 0, 1}, {1, 0, 0}, halfSize.x, halfSize.y},
                          {{1, 0, 0}, {0, 0, -1}, halfSize.y, halfSize.x},
                          {{-1, 0, 0}, {0, 0, 1}, halfSize.y, halfSize.x}};
    // Floor 1 has its glass from 1.3 to 2.7 m. The loop stops short of the top floor, which leaves
    // plain wall below the roof: a 14 m building has 4 floors and 3 bands.
    for (int floor = 1; floor < floors; floor += step) {
        const float y = static_cast<float>(floor) * kFloorHeight - 2.2f;
        for (const Face& face : faces) {
            // The 4 cm offset keeps the glass from flickering against the wall. In the table
            // above, right x up equals the normal, which makes the quads face outwards.
            const glm::vec3 origin = center + face.normal * (face.depth + 0.04f) + up * y;
            const glm::vec4 color = dice.Next() < 0.12f ? Palette::kLitWindow : Palette::kGlass;
            // Wide faces keep 1.5 m of wall at each end, narrow ones a fifth of their half width:
            // 1 m for a half width of 5.
            const float inset = std::min(1.5f, face.halfWidth * 0.2f);
            const float u0 = -face.halfWidth + inset, u1 = face.halfWidth - inset;
            auto at = [&](float u, float v) { return origin + face.right * u + up * v; };
            builder.Quad(at(u0, 0.0f), at(u1, 0.0f), at(u1, 1.4f), at(u0, 1.4f), color);
        }
    }
}

void AddBuilding(MeshBuilder& builder, const glm::vec3& lotCenter, float lotSize, float centrality,
                 Dice& dice) {
    const glm::vec4 walls[] = {Palette::kPlaster, Palette::kBrick, Palette::kConcrete,
                               Palette::kSlate,   Palette::kWhite, Palette::kSteel};
    const float width = dice.Range(0.62f, 0.9f) * lotSize;
    const float depth = dice.Range(0.62f, 0.9f) * lotSize;
    // Tall near the middle of the city, low at its edge, with a few odd ones out.
    const float tallness =
        centrality * centrality * dice.Range(0.5f, 1.0f) + (dice.Next() < 0.08f ? 0.4f : 0.0f);
    // Rounded to whole floors, as the window bands expect. Tallness 0 gives 8 m, rounded to 7;
    // tallness 1 gives 103 m, rounded to 101.5.
    const float height = std::round((8.0f + tallness * 95.0f) / kFloorHeight) * kFloorHeight;
    const glm::vec4 wall = walls[static_cast<int>(dice.Next() * 6.0f) % 6];
    // A shift of at most 0.05 of the lot plus a half width of at most 0.45 keeps the walls within
    // the lot.
    const glm::vec3 base = lotCenter + glm::vec3(dice.Range(-0.05f, 0.05f) * lotSize, 0.0f, 0.0f);

    // The walls run from 15 m below the base up to the roof, so they still meet ground that falls
    // away under the city.
    builder.Box(base + glm::vec3(0.0f, (height - kFoundation) * 0.5f, 0.0f),
                {width, height + kFoundation, depth}, wall);
    AddWindowBands(builder, base, {width * 0.5f, depth * 0.5f}, height, dice);
    // Roof: a parapet slab, and a plant room or a setback with an antenna on the tall ones.
    builder.Box(base + glm::vec3(0.0f, height + 0.3f, 0.0f), {width + 0.6f, 0.6f, depth + 0.6f},
                Palette::kRoof);
    // The 0.4 bonus for an odd one out gives at least 45.5 m, so even at the city's edge it gets
    // the setback and antenna.
    if (height > 45.0f) {
        const float top = dice.Range(6.0f, 12.0f);
        builder.Box(base + glm::vec3(0.0f, height + 0.6f + top * 0.5f, 0.0f),
                    {width * 0.6f, top, depth * 0.6f}, wall);
        builder.Cylinder(base + glm::vec3(0.0f, height + 0.6f + top, 0.0f),
                         base + glm::vec3(0.0f, height + 0.6f + top + 9.0f, 0.0f), 0.25f, 4,
                         Palette::kLightGrey);
        builder.Box(base + glm::vec3(0.0f, height + 0.6f + top + 9.2f, 0.0f), glm::vec3(0.5f), Palette::kRed);
    } else {
        builder.Box(base + glm::vec3(width * 0.15f, height + 1.6f, -depth * 0.1f),
                    {width * 0.3f, 2.0f, depth * 0.25f}, Palette::kLightGrey);
    }
}

void AddPark(MeshBuilder& builder, const glm::vec3& center, float size, Dice& dice) {
    builder.Box(center + glm::vec3(0.0f, kPavementTop + 0.01f, 0.0f), {size - 4.0f, 0.05f, size - 4.0f},
                Palette::kMeadow);
    // Built once and merged seven times; Push and Pop keep one tree's placement from carrying over
    // to the next.
    const Mesh tree = BuildRoundTree();
    for (int i = 0; i < 7; ++i) {
        builder.Push()
            .Translate(center + glm::vec3(dice.Range(-0.38f, 0.38f) * size, kPavementTop,
                                          dice.Range(-0.38f, 0.38f) * size))
            .Rotate(dice.Range(0.0f, 360.0f), {0, 1, 0})
            .Scale(dice.Range(0.7f, 1.1f));
        builder.Merge(tree);
        builder.Pop();
    }
}

}  // namespace

Mesh BuildCityBlocks(uint32_t seed, int blocksX, int blocksZ) {
    // Checked before any geometry is made: a zero size would leave no reach to divide by, and 64 a
    // side already means 4096 blocks in one mesh.
    if (blocksX <= 0 || blocksZ <= 0 || blocksX > 64 || blocksZ > 64) {
        throw std::invalid_argument("BuildCityBlocks: blocks must be 1 to 64 a side (got " +
                                    std::to_string(blocksX) + " x " + std::to_string(blocksZ) + ")");
    }
    MeshBuilder builder;
    Dice dice(seed);
    const float widthX = static_cast<float>(blocksX) * kCityBlockPitch;
    const float widthZ = static_cast<float>(blocksZ) * kCityBlockPitch;
    // The extra 16 m puts 8 m of asphalt outside the grid on each side, which with the 8 m margin
    // inside the pitch makes the outer streets full width.
    builder.Box({0.0f, (kStreetTop - 1.0f) * 0.5f, 0.0f}, {widthX + 16.0f, 1.0f + kStreetTop, widthZ + 16.0f},
                Palette::kAsphalt);
    const float block = kCityBlockPitch - 16.0f;  // streets 16 m wide
    const float maxReach = glm::length(glm::vec2(widthX, widthZ)) * 0.5f;
    for (int bx = 0; bx < blocksX; ++bx) {
        for (int bz = 0; bz < blocksZ; ++bz) {
            const glm::vec3 center{(static_cast<float>(bx) + 0.5f) * kCityBlockPitch - widthX * 0.5f, 0.0f,
                                   (static_cast<float>(bz) + 0.5f) * kCityBlockPitch - widthZ * 0.5f};
            builder.Box(center + glm::vec3(0.0f, (kPavementTop - 0.5f) * 0.5f, 0.0f),
                        {block, 0.5f + kPavementTop, block}, Palette::kConcrete);
            // 1 at the city's centre, falling towards 0 at the corners of the grid. In a 2 x 2
            // city each block gets 0.5, which AddBuilding squares to 0.25.
            const float centrality = 1.0f - glm::length(glm::vec2(center.x, center.z)) / maxReach;
            if (dice.Next() < 0.12f) {
                AddPark(builder, center, block, dice);
                continue;
            }
            const float lot = block * 0.5f;
            for (float ox : {-0.5f, 0.5f}) {
                for (float oz : {-0.5f, 0.5f}) {
                    AddBuilding(builder, center + glm::vec3(ox * lot, kPavementTop, oz * lot), lot,
                                centrality, dice);
                }
            }
        }
    }
    return builder.Build("City");
}
