/*
 * Draws the interface's sprites from signed distance shapes into a grid of cells and hands the
 * finished mip levels over. Draw turns the centre of each pixel of a cell into shape units; Shade
 * asks Shape for the distance there, negative inside, and lays on colour by Coverage. UvRect
 * relies on the same grid and padding, so it must change together with Draw. Prepare and
 * TakeLevels share one future behind a mutex: Prepare fills it from a worker thread, and
 * TakeLevels empties it or draws on the calling thread.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "engine/render/MipChain.h"

namespace {
// Shapes live in a square from -1 to 1, y down like the screen. Distances are in those units.
constexpr float kPadding = 4.0f;
// (128 - 8) / 2 = 60 pixels to a unit: the square from -1 to 1 covers the inner 120 pixels, and
// the cell's edge lies at 64 / 60, about 1.07.
constexpr float kPixelsPerUnit = (SpriteAtlas::kCellSize - 2.0f * kPadding) * 0.5f;
constexpr float kPi = 3.14159265f;

using glm::vec2;
using glm::vec4;

float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

// `half` includes the rounding: the radius is first taken off the box and then added back around
// it, so it must not exceed the smaller half extent. Outside, the length term gives the distance;
// inside, the min term gives the distance to the nearest side.
float Box(vec2 p, vec2 c, vec2 half, float radius = 0.0f) {
    const vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// `thickness` is half the stroke's width and also rounds its ends, which reach that far past a and
// b. The two points must differ, or the projection divides zero by zero.
float Segment(vec2 p, vec2 a, vec2 b, float thickness) {
    const vec2 pa = p - a, ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}

// Signed distance to a simple polygon (either winding).
float Polygon(vec2 p, std::initializer_list<vec2> points) {
    const std::vector<vec2> v(points);
    // Squared distances are compared in the loop, with a single square root at the end. The list
    // needs at least one point, and no point may equal its neighbour, as an edge without length
    // divides by zero.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge that a horizontal ray from p crosses flips the sign, so an odd count ends
        // negative, inside. One end is tested with >= and the other with <, so a corner level with
        // p is not counted twice. The two forms in the condition take edges running either way,
        // which is why the winding does not matter.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// An arc of a ring around c, centred on `direction` (radians, 0 = +x, clockwise on screen), spanning
// `halfAngle` each side.
float Arc(vec2 p, vec2 c, float direction, float halfAngle, float radius, float thickness) {
    const vec2 d = p - c;
    const float cs = std::cos(-direction), sn = std::sin(-direction);
    vec2 q(d.x * cs - d.y * sn, d.x * sn + d.y * cs);  // the arc's middle now on +x
    // Folds the arc in half, since its ends mirror each other, and swaps the axes so its middle
    // lies on +y; sc then points at the one end that is left.
    q = vec2(std::abs(q.y), q.x);
    const vec2 sc(std::sin(halfAngle), std::cos(halfAngle));
    // Beyond the end's angle the nearest point is the end itself, which gives round caps; within
    // it, the circle. In the padlock, the point 0.4 above the arc's centre turns to (0.4, 0),
    // folds to (0, 0.4) and lies on the circle, so the result is -0.12.
    const float dist =
        (sc.y * q.x > sc.x * q.y) ? glm::length(q - sc * radius) : std::abs(glm::length(q) - radius);
    return dist - thickness;
}

float Union(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so the max keeps what is in a but not in b.
float Subtract(float a, float b) {
    return std::max(a, -b);
}

// A ramp one pixel wide across the edge: 0.5 on the edge, 1 from half a pixel inside (-1/120 of a
// unit) and 0 from half a pixel outside.
float Coverage(float distance) {
    return glm::clamp(0.5f - distance * kPixelsPerUnit, 0.0f, 1.0f);
}

// Puts a layer of colour over what is there (premultiplied alpha).
void Over(vec4& dst, float distance, glm::vec3 color) {
    const float a = Coverage(distance);
    dst = vec4(color * a, a) + dst * (1.0f - a);
}

float SpeakerBody(vec2 p) {
    return Union(Box(p, {-0.55f, 0.0f}, {0.2f, 0.26f}, 0.05f),
                 Polygon(p, {{-0.42f, -0.26f}, {0.08f, -0.68f}, {0.08f, 0.68f}, {-0.42f, 0.26f}}));
}

float Shape(SpriteId id, vec2 p) {
    switch (id) {
        case SpriteId::None:
            // Reaches 63 pixels from the centre, past the 60 that UvRect covers, so a plain
            // rectangle has solid texels a little beyond its border.
            return Box(p, {0, 0}, {1.05f, 1.05f});
        case SpriteId::RoundedPanel:
            return Box(p, {0, 0}, {0.95f, 0.95f}, 0.35f);
        case SpriteId::Circle:
            return Circle(p, {0, 0}, 0.95f);
        case SpriteId::Ring:
            // The absolute distance is zero along the circle's edge; taking 0.14 off makes a band
            // from radius 0.66 to 0.94.
            return std::abs(Circle(p, {0, 0}, 0.8f)) - 0.14f;
        case SpriteId::Star: {
            std::vector<vec2> points;
            for (int i = 0; i < 10; ++i) {
                // Begins at the top, as y points down, and alternates tips and notches every 36
                // degrees. The tips reach 0.98 up but only about 0.79 down, which the shift of
                // 0.08 evens out.
                const float angle = -kPi / 2 + i * kPi / 5;
                const float r = i % 2 == 0 ? 0.98f : 0.42f;
                points.push_back({r * std::cos(angle), r * std::sin(angle) + 0.08f});
            }
            // Polygon takes a braced list, which a vector cannot turn into, so the ten points are
            // written out. Taking 0.03 off the distance grows the star by that much and rounds its
            // tips.
            return Polygon(p, {points[0], points[1], points[2], points[3], points[4], points[5], points[6],
                               points[7], points[8], points[9]}) -
                   0.03f;
        }
        case SpriteId::Padlock: {
            const float body = Box(p, {0, 0.32f}, {0.68f, 0.52f}, 0.14f);
            const float arc = Arc(p, {0, -0.22f}, -kPi / 2, kPi / 2, 0.4f, 0.12f);
            // The legs carry the arc's ends from y = -0.22 down into the body, whose top is at
            // -0.2, so no gap shows between them.
            const float legs = Union(Segment(p, {-0.4f, -0.22f}, {-0.4f, 0.0f}, 0.12f),
                                     Segment(p, {0.4f, -0.22f}, {0.4f, 0.0f}, 0.12f));
            const float keyhole = Union(Circle(p, {0, 0.24f}, 0.13f), Box(p, {0, 0.42f}, {0.06f, 0.16f}));
            return Subtract(Union(body, Union(arc, legs)), keyhole);
        }
        case SpriteId::Plane: {
            const float body = Segment(p, {0, -0.82f}, {0, 0.8f}, 0.13f);
            const float wings = Polygon(p, {{-0.1f, -0.22f},
                                            {0.1f, -0.22f},
                                            {0.96f, 0.14f},
                                            {0.96f, 0.3f},
                                            {0.1f, 0.16f},
                                            {-0.1f, 0.16f},
                                            {-0.96f, 0.3f},
                                            {-0.96f, 0.14f}});
            const float tail = Polygon(p, {{-0.08f, 0.56f},
                                           {0.08f, 0.56f},
                                           {0.42f, 0.8f},
                                           {0.42f, 0.92f},
                                           {0.08f, 0.86f},
                                           {-0.08f, 0.86f},
                                           {-0.42f, 0.92f},
                                           {-0.42f, 0.8f}});
            return Union(body, Union(wings, tail)) - 0.02f;
        }
        case SpriteId::Arrow:
            return Polygon(p, {{-0.85f, -0.2f},
                               {0.08f, -0.2f},
                               {0.08f, -0.6f},
                               {0.88f, 0.0f},
                               {0.08f, 0.6f},
                               {0.08f, 0.2f},
                               {-0.85f, 0.2f}}) -
                   0.05f;
        case SpriteId::Gear: {
            float d = Circle(p, {0, 0}, 0.66f);
            for (int i = 0; i < 8; ++i) {
                const float angle = i * kPi / 4;
                const float c = std::cos(angle), s = std::sin(angle);
                // Turning p back by the tooth's angle lets one box serve for all eight. It spans
                // 0.61 to 0.95 from the centre and so overlaps the disc of radius 0.66.
                const vec2 q(p.x * c + p.y * s, -p.x * s + p.y * c);  // tooth i along +x
                d = Union(d, Box(q, {0.78f, 0.0f}, {0.17f, 0.15f}, 0.05f));
            }
            return Subtract(d, Circle(p, {0, 0}, 0.27f));
        }
        case SpriteId::Play:
            return Polygon(p, {{-0.5f, -0.72f}, {0.76f, 0.0f}, {-0.5f, 0.72f}}) - 0.08f;
        case SpriteId::Pause:
            return Union(Box(p, {-0.34f, 0}, {0.17f, 0.72f}, 0.07f),
                         Box(p, {0.34f, 0}, {0.17f, 0.72f}, 0.07f));
        case SpriteId::Home: {
            const float roof = Polygon(p, {{-0.95f, -0.02f}, {0.0f, -0.9f}, {0.95f, -0.02f}}) - 0.04f;
            const float walls = Box(p, {0, 0.43f}, {0.62f, 0.47f}, 0.04f);
            return Subtract(Union(roof, walls), Box(p, {0, 0.62f}, {0.17f, 0.3f}, 0.04f));
        }
        case SpriteId::Rewind:
            return Union(Polygon(p, {{0.02f, -0.62f}, {0.02f, 0.62f}, {-0.86f, 0.0f}}),
                         Polygon(p, {{0.88f, -0.62f}, {0.88f, 0.62f}, {0.0f, 0.0f}})) -
                   0.05f;
        case SpriteId::Speaker:
            return Union(SpeakerBody(p), Union(Arc(p, {0.12f, 0}, 0.0f, 0.8f, 0.38f, 0.08f),
                                               Arc(p, {0.12f, 0}, 0.0f, 0.8f, 0.7f, 0.08f)));
        case SpriteId::SpeakerMuted:
            return Union(SpeakerBody(p), Union(Segment(p, {0.36f, -0.3f}, {0.88f, 0.3f}, 0.09f),
                                               Segment(p, {0.36f, 0.3f}, {0.88f, -0.3f}, 0.09f)));
        case SpriteId::Camera: {
            const float body = Union(Box(p, {0, 0.12f}, {0.92f, 0.58f}, 0.16f),
                                     Box(p, {-0.2f, -0.5f}, {0.32f, 0.16f}, 0.06f));
            const float lens = std::abs(Circle(p, {0, 0.14f}, 0.33f)) - 0.08f;
            // Cuts out only the band from radius 0.25 to 0.41, leaving a solid disc in the middle.
            return Subtract(body, lens);
        }
        case SpriteId::Check:
            return Union(Segment(p, {-0.66f, 0.04f}, {-0.2f, 0.5f}, 0.15f),
                         Segment(p, {-0.2f, 0.5f}, {0.72f, -0.52f}, 0.15f));
        case SpriteId::Cross:
            return Union(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f),
                         Segment(p, {0.6f, -0.6f}, {-0.6f, 0.6f}, 0.15f));
        case SpriteId::StarOutline:
            // Measured from Star itself, 0.07 to each side of its edge, so the lit and unlit stars
            // stay aligned if the shape changes.
            return std::abs(Shape(SpriteId::Star, p)) - 0.07f;
        case SpriteId::Jet: {
            const float body = Segment(p, {0, -0.86f}, {0, 0.78f}, 0.12f);
            const float wings = Polygon(
                p,
                {{0.0f, -0.4f}, {0.9f, 0.42f}, {0.9f, 0.56f}, {0.0f, 0.36f}, {-0.9f, 0.56f}, {-0.9f, 0.42f}});
            const float tail = Polygon(p, {{0.0f, 0.5f},
                                           {0.38f, 0.86f},
                                           {0.38f, 0.96f},
                                           {0.0f, 0.86f},
                                           {-0.38f, 0.96f},
                                           {-0.38f, 0.86f}});
            return Union(body, Union(wings, tail)) - 0.02f;
        }
        case SpriteId::Cargo: {
            const float body = Box(p, {0, 0.0f}, {0.2f, 0.84f}, 0.18f);
            const float wings = Box(p, {0, -0.16f}, {0.98f, 0.13f}, 0.06f);
            const float engines = Union(Circle(p, {-0.5f, -0.3f}, 0.12f), Circle(p, {0.5f, -0.3f}, 0.12f));
            const float tail = Box(p, {0, 0.74f}, {0.44f, 0.09f}, 0.05f);
            return Union(Union(body, wings), Union(engines, tail));
        }
        case SpriteId::Helicopter: {
            const float cabin = Circle(p, {0, -0.1f}, 0.36f);
            const float boom = Segment(p, {0, 0.1f}, {0, 0.88f}, 0.09f);
            const float tailRotor = Segment(p, {-0.24f, 0.86f}, {0.24f, 0.86f}, 0.06f);
            const float blades = Union(Segment(p, {-0.9f, -0.78f}, {0.9f, 0.58f}, 0.06f),
                                       Segment(p, {0.9f, -0.78f}, {-0.9f, 0.58f}, 0.06f));
            return Union(Union(cabin, boom), Union(tailRotor, blades));
        }
        case SpriteId::Coin:
        case SpriteId::Count:
            break;
    }
    // A whole unit outside is 60 pixels, so Coverage gives 0 and nothing is drawn. Shade paints
    // the coin in layers and does not ask for its shape here.
    return 1.0f;
}

vec4 Shade(SpriteId id, vec2 p) {
    vec4 color(0.0f);
    if (id == SpriteId::Coin) {
        // Gold with a darker rim and a raised star: reads as a coin even at icon size.
        Over(color, Circle(p, {0, 0}, 0.95f), {0.80f, 0.52f, 0.06f});
        // Shifted up by 0.04, which leaves a rim 0.03 wide at the top and 0.11 at the bottom.
        Over(color, Circle(p, {0, -0.04f}, 0.88f), {1.0f, 0.80f, 0.18f});
        Over(color, std::abs(Circle(p, {0, 0}, 0.68f)) - 0.035f, {0.86f, 0.58f, 0.08f});
        // Dividing p by 0.5 shows the star at half size; the distance is then halved to be in the
        // cell's units again, or the soft edge would be only half a pixel wide.
        Over(color, Shape(SpriteId::Star, p / 0.5f) * 0.5f, {1.0f, 0.93f, 0.55f});
        return color;
    }
    Over(color, Shape(id, p), {1.0f, 1.0f, 1.0f});
    return color;
}
}  // namespace

Image SpriteAtlas::Draw() {
    Image atlas(kCellSize * kColumns, kCellSize * kRows);
    for (int index = 0; index < static_cast<int>(SpriteId::Count); ++index) {
        const int cellX = (index % kColumns) * kCellSize, cellY = (index / kColumns) * kCellSize;
        for (int y = 0; y < kCellSize; ++y) {
            for (int x = 0; x < kCellSize; ++x) {
                // The 0.5 samples pixel centres: x = 0 gives (0.5 - 64) / 60, about -1.06, in the
                // padding, and x = 4 gives about -0.99, the first inside the square.
                const vec2 p = (vec2(x + 0.5f, y + 0.5f) - kCellSize * 0.5f) / kPixelsPerUnit;
                const vec4 c = glm::clamp(Shade(static_cast<SpriteId>(index), p), 0.0f, 1.0f);
                atlas.SetPixel(cellX + x, cellY + y, glm::u8vec4(glm::round(c * 255.0f)));
            }
        }
    }
    return atlas;
}

glm::vec4 SpriteAtlas::UvRect(SpriteId sprite) {
    // Count, or a value past it, takes the last sprite's cell rather than a place outside the
    // atlas.
    const int index = std::clamp(static_cast<int>(sprite), 0, static_cast<int>(SpriteId::Count) - 1);
    const float width = kCellSize * kColumns, height = kCellSize * kRows;
    // Star has index 4, so x0 = 4 * 128 + 4 = 516 and u runs from 516 / 1024 to 636 / 1024.
    // Leaving the padding out keeps filtered samples at the border away from the neighbouring
    // sprite.
    const float x0 = (index % kColumns) * kCellSize + kPadding,
                y0 = (index / kColumns) * kCellSize + kPadding;
    const float inner = kCellSize - 2.0f * kPadding;
    return {x0 / width, y0 / height, (x0 + inner) / width, (y0 + inner) / height};
}

namespace {

// Invalid until Prepare fills it and again once taken; use it only with PreparedMutex held. A
// future from std::async waits in its destructor, so levels never taken can hold up the program's
// exit until the worker is done.
std::future<std::vector<Image>>& PreparedLevels() {
    static std::future<std::vector<Image>> levels;
    return levels;
}

std::mutex& PreparedMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void SpriteAtlas::Prepare() {
    std::lock_guard lock(PreparedMutex());
    // Valid means under way or ready but not yet taken, so repeated calls start one drawing. After
    // TakeLevels a new call draws again.
    if (PreparedLevels().valid()) return;
    // Without launch::async the library may put the work off until get(), and the taker would pay
    // for it.
    PreparedLevels() = std::async(std::launch::async, [] { return MipChain(Draw()); });
}

std::vector<Image> SpriteAtlas::TakeLevels() {
    std::future<std::vector<Image>> prepared;
    {
        std::lock_guard lock(PreparedMutex());
        // The move leaves the shared future invalid, so one caller gets the prepared levels. The
        // wait in get() happens after the lock is released, so a second caller is not held up and
        // draws its own.
        prepared = std::move(PreparedLevels());
    }
    return prepared.valid() ? prepared.get() : MipChain(Draw());
}
