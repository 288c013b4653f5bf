/*
 * Makes a square heightmap from seeded noise and answers heights and drawable meshes from it. The
 * constructor checks the settings, then samples ShapeAt once per grid vertex into heights_; Height
 * and BuildMesh read those stored values and don't evaluate the noise again. Both split a cell
 * along the same diagonal, and that must stay so for objects to rest on the drawn ground. The
 * noise helpers keep no state, so a height depends on position and settings alone. One shared
 * instance with default settings is created on first use.
 */
#include "content/models/Terrain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace {

// Mixes a lattice point and the seed into 32 scrambled bits. The work is unsigned, so overflow
// wraps in a defined way and negative coordinates convert predictably.
uint32_t Hash(int32_t x, int32_t z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h ^= static_cast<uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
// 16777216, still below 1. Dividing all 32 bits could round up to 1.
float Unit(uint32_t h) {
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease; 0.25 gives about
// 0.156.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Needs edge1 above edge0, since equal edges divide by zero. For flat areas this means a blend
// greater than 0.
float SmoothStep(float edge0, float edge1, float x) {
    return Smooth(std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f));
}

// Value noise in [0, 1): random values on a unit lattice, smoothly interpolated.
float ValueNoise(float x, float z, uint32_t seed) {
    // Floor, not a plain cast, so that negative coordinates work: -0.3 belongs to cell -1 at 0.7
    // across, where a cast would give cell 0.
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
    const float tx = Smooth(x - fx), tz = Smooth(z - fz);
    const float a = Unit(Hash(ix, iz, seed)), b = Unit(Hash(ix + 1, iz, seed));
    const float c = Unit(Hash(ix, iz + 1, seed)), d = Unit(Hash(ix + 1, iz + 1, seed));
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Fractal noise in [0, 1): five octaves, each half the size and half the weight of the last.
float FractalNoise(float x, float z, uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (uint32_t octave = 0; octave < 5; ++octave) {
        sum += ValueNoise(x, z, seed + octave * 101u) * weight;
        total += weight;
        // With a factor of exactly 2 and no shift, lattice points of one octave would fall on
        // those of the next and the pattern would show.
        x = x * 2.03f + 17.1f;
        z = z * 2.03f - 9.7f;
        weight *= 0.5f;
    }
    // The weights add up to 1.9375; dividing by them brings the sum back below 1.
    return sum / total;
}

// How much a flat area holds the ground at its height: 1 inside it (and one grid cell round it, so
// every triangle over the area is level), easing to 0 across the blend.
float FlatWeight(const Terrain::FlatArea& area, float x, float z, float margin) {
    // Distance past the widened rectangle on each axis, zero inside it. Taking the length rounds
    // the corners of the blend. For the airfield with a 46.875 m margin, x = 406.875 at z = 0 is
    // 150 m outside, half of the 300 m blend, so the weight is 0.5.
    const glm::vec2 outside =
        glm::max(glm::abs(glm::vec2(x, z) - area.center) - area.halfSize - margin, 0.0f);
    return 1.0f - SmoothStep(0.0f, area.blend, glm::length(outside));
}

}  // namespace

Terrain::FlatArea Terrain::AirfieldArea() {
    // A little under the runway's surface: a plane settling hard on the runway touches the runway, not
    // the ground (which it would crash into).
    return {.center = {40.0f, 0.0f}, .halfSize = {170.0f, 620.0f}, .height = -0.2f, .blend = 300.0f};
}

Terrain::FlatArea Terrain::CityArea() {
    return {.center = {-1300.0f, -1500.0f}, .halfSize = {330.0f, 330.0f}, .height = 0.0f, .blend = 250.0f};
}

Terrain::Terrain() : Terrain(Settings{}) {}

Terrain::Terrain(Settings settings) : settings_(std::move(settings)) {
    // Written as a negated test so that a NaN size is refused too. The cap of 4096 cells keeps the
    // grid to about 67 MB of floats.
    if (!(settings_.size > 0.0f) || settings_.cells <= 0 || settings_.cells > 4096) {
        throw std::invalid_argument("Terrain: size must be positive and cells 1 to 4096 (got size " +
                                    std::to_string(settings_.size) + ", cells " +
                                    std::to_string(settings_.cells) + ")");
    }
    const int side = VerticesPerSide();
    heights_.resize(static_cast<size_t>(side) * static_cast<size_t>(side));
    const float half = settings_.size * 0.5f;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            heights_[static_cast<size_t>(row) * static_cast<size_t>(side) + static_cast<size_t>(column)] =
                ShapeAt(-half + static_cast<float>(column) * CellSize(),
                        -half + static_cast<float>(row) * CellSize());
        }
    }
}

// The steps run in a fixed order: hills, then the edge mountains, then the flat areas, which come
// last so that nothing lifts them off their height.
float Terrain::ShapeAt(float x, float z) const {
    const float hills = FractalNoise(x / 1100.0f, z / 1100.0f, settings_.seed);
    // Mountain ranges come and go on a larger scale; between them the land is low and rolling, and
    // its lowest hollows hold lakes.
    const float ranges = Smooth(ValueNoise(x / 2600.0f, z / 2600.0f, settings_.seed + 53u));
    // Noise up to 0.36 gives no lift and leaves the ground at -24, a lake bed 18 m under the
    // default water level. At 0.72 the lift is full: with the default hill height that is 67 m
    // where ranges is 0 and 301 m where it is 1.
    const float lift = std::clamp((hills - 0.36f) / 0.36f, 0.0f, 1.0f);
    float height = std::pow(lift, 1.6f) * settings_.hillHeight * (0.35f + 0.9f * ranges) - 24.0f;
    const float half = settings_.size * 0.5f;
    // The larger axis gives a square ring. By default it starts to rise 2100 m from the centre and
    // is complete at 2880 m.
    const float edge = std::max(std::abs(x), std::abs(z)) / half;
    height += SmoothStep(0.70f, 0.96f, edge) * settings_.hillHeight * (0.5f + 0.8f * hills);
    for (const FlatArea& area : settings_.flatAreas) {
        height += (area.height - height) * FlatWeight(area, x, z, CellSize());
    }
    return height;
}

float Terrain::GridHeight(int column, int row) const {
    const int side = VerticesPerSide();
    return heights_[static_cast<size_t>(row) * static_cast<size_t>(side) + static_cast<size_t>(column)];
}

float Terrain::Height(float x, float z) const {
    const int cells = settings_.cells;
    const float half = settings_.size * 0.5f;
    const float u = std::clamp((x + half) / CellSize(), 0.0f, static_cast<float>(cells));
    const float v = std::clamp((z + half) / CellSize(), 0.0f, static_cast<float>(cells));
    // Clamp passes NaN through, and casting NaN to int is undefined, so this must come before the
    // casts.
    if (std::isnan(u) || std::isnan(v)) return settings_.waterLevel;
    // On the far edge u equals cells; stepping back one cell, with fu = 1, keeps column + 1 inside
    // the grid.
    const int column = std::min(static_cast<int>(u), cells - 1);
    const int row = std::min(static_cast<int>(v), cells - 1);
    const float fu = u - static_cast<float>(column), fv = v - static_cast<float>(row);
    const float h00 = GridHeight(column, row), h10 = GridHeight(column + 1, row);
    const float h01 = GridHeight(column, row + 1), h11 = GridHeight(column + 1, row + 1);
    // The same diagonal as the mesh: from (column, row) to (column + 1, row + 1).
    if (fu >= fv) return h00 + (h10 - h00) * fu + (h11 - h10) * fv;
    return h00 + (h01 - h00) * fv + (h11 - h01) * fu;
}

Mesh Terrain::BuildMesh() const {
    MeshBuilder builder;
    const float half = settings_.size * 0.5f;
    const float cell = CellSize();
    const float hill = settings_.hillHeight;
    auto OnFlatArea = [&](const glm::vec3& point) {
        for (const FlatArea& area : settings_.flatAreas) {
            // A margin of 0 limits this to the rectangle itself; the height tolerance absorbs
            // rounding and drops ground that an overlapping area has moved.
            if (FlatWeight(area, point.x, point.z, 0.0f) >= 1.0f && std::abs(point.y - area.height) < 0.01f) {
                return true;
            }
        }
        return false;
    };
    // Gives one colour per triangle; the first matching band wins, so the order matters. With
    // default settings sand ends at -3.5, the snow line wanders between 183 and 233, and rock
    // starts at about 151, or 78 on steep faces. Ground above the snow line that is too steep for
    // snow falls through to rock.
    auto colorOf = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        const glm::vec3 centre = (a + b + c) / 3.0f;
        const float upness = glm::normalize(glm::cross(b - a, c - a)).y;
        const auto cx = static_cast<int32_t>(std::floor(centre.x)),
                   cz = static_cast<int32_t>(std::floor(centre.z));
        const float jitter = 0.94f + 0.12f * Unit(Hash(cx, cz, settings_.seed ^ 0xC0FFEEu));
        const float patch = ValueNoise(centre.x / 420.0f, centre.z / 420.0f, settings_.seed + 7u);
        const float snowLine = hill * 0.8f + (patch - 0.5f) * 50.0f;
        glm::vec4 color;
        if (centre.y < settings_.waterLevel + 2.5f) {
            color = Palette::kSand;
        } else if (centre.y > snowLine && upness > 0.55f) {
            color = Palette::kSnow;
        } else if ((upness < 0.72f && centre.y > hill * 0.3f) || centre.y > hill * 0.58f) {
            // Rock only up in the hills: a lone steep cell low among the grass would stand out as a
            // grey board.
            color = centre.y > hill * 0.45f ? Palette::kDarkRock : Palette::kRock;
        } else if (OnFlatArea(centre)) {
            color = Palette::kMeadow;  // the level ground of the airfield and the city
        } else if (patch < 0.36f) {
            color = Palette::kForest;
        } else if (patch < 0.68f) {
            color = Palette::kGrass;
        } else {
            color = Palette::kMeadow;
        }
        return glm::vec4(glm::vec3(color) * jitter, 1.0f);
    };
    for (int row = 0; row < settings_.cells; ++row) {
        for (int column = 0; column < settings_.cells; ++column) {
            const float x0 = -half + static_cast<float>(column) * cell, x1 = x0 + cell;
            const float z0 = -half + static_cast<float>(row) * cell, z1 = z0 + cell;
            const glm::vec3 p00{x0, GridHeight(column, row), z0}, p10{x1, GridHeight(column + 1, row), z0};
            const glm::vec3 p01{x0, GridHeight(column, row + 1), z1};
            const glm::vec3 p11{x1, GridHeight(column + 1, row + 1), z1};
            // This corner order makes the normal point up. colorOf must get the same order, or
            // upness turns negative and high ground counts as steep.
            builder.Triangle(p00, p11, p10, colorOf(p00, p11, p10));
            builder.Triangle(p00, p01, p11, colorOf(p00, p01, p11));
        }
    }
    return builder.Build("Terrain");
}

Mesh Terrain::BuildWaterMesh() const {
    MeshBuilder builder;
    constexpr int kTiles = 12;  // a grid rather than one quad, so per-vertex fog and light stay smooth
    // Measured from the centre, so the water is three times as wide as the ground: 18 km by
    // default, in tiles of 1500 m.
    const float extent = settings_.size * 1.5f;
    const float tile = extent * 2.0f / kTiles;
    const float y = settings_.waterLevel;
    for (int i = 0; i < kTiles; ++i) {
        for (int j = 0; j < kTiles; ++j) {
            const float x0 = -extent + static_cast<float>(i) * tile,
                        z0 = -extent + static_cast<float>(j) * tile;
            builder.Quad({x0, y, z0}, {x0, y, z0 + tile}, {x0 + tile, y, z0 + tile}, {x0 + tile, y, z0},
                         Palette::kWater);
        }
    }
    return builder.Build("Water", true);
}

const Terrain& WorldTerrain() {
    // Built by the first call, which pays for sampling the whole grid; later calls return the same
    // object.
    static const Terrain terrain;
    return terrain;
}

float TerrainHeight(float x, float z) {
    return WorldTerrain().Height(x, z);
}
