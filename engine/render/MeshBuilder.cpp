/*
 * Turns simple shapes into triangles with one normal and colour per face. The shape methods
 * compute corners in local space and pass them through Triangle, Quad or Polygon to AddFace, which
 * applies the top of the transform stack, drops faces without area, triangulates the rest and
 * appends to the shared vertex and index arrays. Merge bypasses AddFace and appends another mesh's
 * vertices with their own normals. Corner order carries the facing throughout, so each shape must
 * list its corners counter-clockwise seen from outside. Build copies the result out.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Faces smaller than this (in square metres, doubled) are slivers that only upset the lighting.
constexpr float kMinDoubleArea = 1e-9f;

glm::vec3 TransformPoint(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Two unit vectors perpendicular to `axis` with u x v = axis, so angles grow counter-clockwise seen
// from the tip of the axis.
void PerpendicularBasis(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
    // The reference must not be nearly parallel to the axis, or the cross product shrinks towards
    // zero and cannot be normalised. For an axis along +Z this gives u = +X and v = +Y; for +Y the
    // other reference gives u = +Z and v = +X.
    const glm::vec3 reference = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(reference, axis));
    v = glm::cross(axis, u);
}

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when the two are
// parallel.
float Cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool InsideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon; returns index triples, counter-clockwise.
// Into `triangles`, with `remaining` as scratch: both are reused face after face, so building a model
// does not allocate per face.
void Triangulate(const std::vector<glm::vec2>& polygon, std::vector<std::array<size_t, 3>>& triangles,
                 std::vector<size_t>& remaining) {
    // Each clip removes one corner and adds one triangle, so n corners (three or more) give n - 2
    // triangles, including any with no area. The triples index the polygon as passed in, not the
    // shrinking list.
    triangles.clear();
    remaining.resize(polygon.size());
    for (size_t i = 0; i < remaining.size(); ++i)
        remaining[i] = i;
    while (remaining.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < remaining.size() && !clipped; ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero when i is 0.
            const size_t prev = remaining[(i + remaining.size() - 1) % remaining.size()];
            const size_t curr = remaining[i];
            const size_t next = remaining[(i + 1) % remaining.size()];
            const glm::vec2 &a = polygon[prev], &b = polygon[curr], &c = polygon[next];
            if (Cross2(b - a, c - b) <= 0.0f) continue;  // reflex or straight: not an ear
            bool blocked = false;
            for (size_t other : remaining) {
                if (other == prev || other == curr || other == next) continue;
                const glm::vec2& point = polygon[other];
                if (point == a || point == b || point == c) continue;  // a repeated corner blocks nothing
                if (InsideTriangle(polygon[other], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({prev, curr, next});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: fan what is left rather than loop forever
    }
    // Normally three corners are left and this adds the last triangle. After an early break it
    // fans all the remaining ones from the first; with fewer than three it adds nothing.
    for (size_t i = 1; i + 1 < remaining.size(); ++i) {
        triangles.push_back({remaining[0], remaining[i], remaining[i + 1]});
    }
}

// Per-thread scratch of AddFace (models are built on worker threads too).
struct FaceScratch {
    std::vector<glm::vec3> placed;
    std::vector<glm::vec2> flat;
    std::vector<std::array<size_t, 3>> triangles;
    std::vector<size_t> remaining;
};

// Sum of the ring's edge cross products: twice its vector area, pointing along its winding's normal.
glm::vec3 VectorArea(const std::vector<glm::vec3>& ring, const glm::vec3& center) {
    // Around a closed ring the choice of centre cancels out in exact arithmetic; a nearby one
    // keeps the products small and the rounding low. A ring collapsed to a point sums to zero.
    glm::vec3 sum(0.0f);
    for (size_t i = 0; i < ring.size(); ++i) {
        sum += glm::cross(ring[i] - center, ring[(i + 1) % ring.size()] - center);
    }
    return sum;
}

glm::vec3 Centroid(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points)
        sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// Called before any corner array is sized, since a negative count cast to size_t would ask for an
// enormous vector.
void RequireSides(int sides, int minimum, const char* shape) {
    if (sides < minimum) {
        throw std::invalid_argument(std::string("MeshBuilder: a ") + shape + " needs at least " +
                                    std::to_string(minimum) + " sides, got " + std::to_string(sides));
    }
}

}  // namespace

// The identity at the bottom of the stack is never popped, so transforms_.back() is valid in every
// method.
MeshBuilder::MeshBuilder() : transforms_{glm::mat4(1.0f)} {}

MeshBuilder& MeshBuilder::Push() {
    transforms_.push_back(transforms_.back());
    return *this;
}

MeshBuilder& MeshBuilder::Pop() {
    if (transforms_.size() <= 1) throw std::logic_error("MeshBuilder::Pop without a matching Push");
    transforms_.pop_back();
    return *this;
}

MeshBuilder& MeshBuilder::Translate(const glm::vec3& offset) {
    // Multiplying on the right makes the new step act in the local space set up by the earlier
    // ones: after Scale(2), Translate by 3 along X moves the next shape 6 units.
    transforms_.back() = glm::translate(transforms_.back(), offset);
    return *this;
}

MeshBuilder& MeshBuilder::Rotate(float degrees, const glm::vec3& axis) {
    transforms_.back() = glm::rotate(transforms_.back(), glm::radians(degrees), glm::normalize(axis));
    return *this;
}

MeshBuilder& MeshBuilder::Scale(const glm::vec3& factors) {
    transforms_.back() = glm::scale(transforms_.back(), factors);
    return *this;
}

MeshBuilder& MeshBuilder::Transform(const glm::mat4& matrix) {
    transforms_.back() = transforms_.back() * matrix;
    return *this;
}

void MeshBuilder::AddFace(const glm::vec3* points, int count, const glm::vec4& color) {
    const glm::mat4& m = transforms_.back();
    // The determinant of the upper 3x3 part is negative when an odd number of axes is flipped.
    // Scaling by (-1, 1, 1) is a mirror, while (-1, -1, 1) is only a half turn and needs no
    // reversal.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    thread_local FaceScratch scratch;
    std::vector<glm::vec3>& placed = scratch.placed;
    placed.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A mirror turns the winding around; reversing it keeps the face looking the same way.
        placed[static_cast<size_t>(i)] = TransformPoint(m, points[mirrored ? count - 1 - i : i]);
    }
    // Newell's normal: exact for planar faces, a fair average for slightly bent quads.
    glm::vec3 normal(0.0f);
    for (size_t i = 0; i < placed.size(); ++i) {
        normal += glm::cross(placed[i] - placed[0], placed[(i + 1) % placed.size()] - placed[0]);
    }
    // The length of this vector is twice the face's area, hence a doubled limit. Leaving here also
    // keeps normalize from dividing by zero.
    if (glm::length(normal) < kMinDoubleArea) return;
    normal = glm::normalize(normal);

    // Triangulate in the face's own plane, so concave outlines (an airfoil cap, a notched facet) come out
    // whole and every triangle faces the same way as the face.
    std::vector<std::array<size_t, 3>>& triangles = scratch.triangles;
    triangles.clear();
    if (placed.size() == 3) {
        triangles.push_back({0, 1, 2});
    } else {
        glm::vec3 u, v;
        // Since u x v equals the normal, the corners stay counter-clockwise in the flat
        // coordinates, as Triangulate requires.
        PerpendicularBasis(normal, u, v);
        std::vector<glm::vec2>& flat = scratch.flat;
        flat.resize(placed.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            const glm::vec3 offset = placed[i] - placed[0];
            flat[i] = {glm::dot(offset, u), glm::dot(offset, v)};
        }
        Triangulate(flat, triangles, scratch.remaining);
    }
    // Indices are written before the vertices they refer to, so the base is taken now. A corner
    // index counts within placed, which is appended whole below in the same order.
    const auto first = static_cast<uint32_t>(vertices_.size());
    bool anyTriangle = false;
    for (const auto& tri : triangles) {
        const glm::vec3 doubled =
            glm::cross(placed[tri[1]] - placed[tri[0]], placed[tri[2]] - placed[tri[0]]);
        // Triangulation can yield slivers, or backward triangles when the outline crosses itself;
        // both are left out. A cone side arrives as a quad whose two top corners coincide: it
        // splits into {3, 0, 1}, which is kept, and {1, 2, 3}, which has no area and goes.
        if (glm::length(doubled) < kMinDoubleArea || glm::dot(doubled, normal) <= 0.0f) continue;
        for (size_t corner : tri)
            indices_.push_back(first + static_cast<uint32_t>(corner));
        anyTriangle = true;
    }
    // No index has been written in this case, so returning before the vertices are added leaves
    // both arrays as they were.
    if (!anyTriangle) return;
    for (const glm::vec3& p : placed)
        vertices_.push_back({p, normal, color});
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec4& color) {
    const glm::vec3 points[] = {a, b, c};
    AddFace(points, 3, color);
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& color) {
    const glm::vec3 points[] = {a, b, c, d};
    AddFace(points, 4, color);
}

void MeshBuilder::Polygon(const std::vector<glm::vec3>& points, const glm::vec4& color) {
    if (points.size() < 3) return;
    AddFace(points.data(), static_cast<int>(points.size()), color);
}

void MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    const glm::vec3 lo = center - size * 0.5f;
    const glm::vec3 hi = center + size * 0.5f;
    // Corners 0 to 3 go round the low Z side and 4 to 7 repeat them at high Z, so p[i + 4] lies
    // straight across from p[i]. The size should have no negative component: a single one would
    // swap lo and hi on that axis and turn the faces inwards.
    const glm::vec3 p[8] = {
        {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
        {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z},
    };
    Quad(p[4], p[5], p[6], p[7], color);  // +Z
    Quad(p[1], p[0], p[3], p[2], color);  // -Z
    Quad(p[5], p[1], p[2], p[6], color);  // +X
    Quad(p[0], p[4], p[7], p[3], color);  // -X
    Quad(p[3], p[7], p[6], p[2], color);  // +Y
    Quad(p[0], p[1], p[5], p[4], color);  // -Y
}

void MeshBuilder::Wedge(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    const glm::vec3 lo = center - size * 0.5f;
    const glm::vec3 hi = center + size * 0.5f;
    const glm::vec3 frontLeft{lo.x, lo.y, lo.z}, frontRight{hi.x, lo.y, lo.z};
    const glm::vec3 backLeft{lo.x, lo.y, hi.z}, backRight{hi.x, lo.y, hi.z};
    const glm::vec3 topLeft{lo.x, hi.y, hi.z}, topRight{hi.x, hi.y, hi.z};
    // The low Z end has no height, so it has no face of its own: the bottom and the slope meet
    // there in one edge, leaving three quads and two triangles.
    Quad(frontLeft, frontRight, backRight, backLeft, color);  // bottom, seen from below
    Quad(backLeft, backRight, topRight, topLeft, color);      // +Z end
    Quad(frontRight, frontLeft, topLeft, topRight, color);    // slope
    Triangle(frontRight, topRight, backRight, color);         // +X side
    Triangle(frontLeft, backLeft, topLeft, color);            // -X side
}

void MeshBuilder::Frustum(const glm::vec3& base, const glm::vec3& tip, float baseRadius, float tipRadius,
                          int sides, const glm::vec4& color, Caps caps) {
    RequireSides(sides, 3, "frustum");
    const glm::vec3 axis = tip - base;
    // Coinciding ends give no direction to build the sides around, so nothing is added.
    if (glm::length(axis) <= 0.0f) return;
    glm::vec3 u, v;
    PerpendicularBasis(glm::normalize(axis), u, v);
    std::vector<glm::vec3> bottom(static_cast<size_t>(sides)), top(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        // Half a step of offset puts a flat face, not an edge, on the axes (a 4-sided one is a box).
        const float angle = (static_cast<float>(i) + 0.5f) * kTwoPi / static_cast<float>(sides);
        // The radius reaches the corners, not the flats. With 4 sides and radius 1 the corners sit
        // at 45, 135, 225 and 315 degrees, and the flat sides are only about 0.71 from the axis.
        const glm::vec3 radial = std::cos(angle) * u + std::sin(angle) * v;
        bottom[static_cast<size_t>(i)] = base + radial * baseRadius;
        top[static_cast<size_t>(i)] = tip + radial * tipRadius;
    }
    for (size_t i = 0; i < bottom.size(); ++i) {
        const size_t j = (i + 1) % bottom.size();
        Quad(bottom[i], bottom[j], top[j], top[i], color);
    }
    if (caps == Caps::Start || caps == Caps::Both) {
        // The ring runs counter-clockwise seen from the tip; the start cap looks the other way, so
        // its order is reversed. A cap of zero radius has no area and is dropped by AddFace.
        std::vector<glm::vec3> reversed(bottom.rbegin(), bottom.rend());
        Polygon(reversed, color);
    }
    if (caps == Caps::End || caps == Caps::Both) Polygon(top, color);
}

void MeshBuilder::Cylinder(const glm::vec3& base, const glm::vec3& tip, float radius, int sides,
                           const glm::vec4& color, Caps caps) {
    Frustum(base, tip, radius, radius, sides, color, caps);
}

void MeshBuilder::Cone(const glm::vec3& base, const glm::vec3& tip, float radius, int sides,
                       const glm::vec4& color, bool capBase) {
    // The tip ring has zero radius, so all its points fall on the tip, each side keeps one
    // triangle, and no end cap is needed.
    Frustum(base, tip, radius, 0.0f, sides, color, capBase ? Caps::Start : Caps::None);
}

void MeshBuilder::Sphere(const glm::vec3& center, float radius, int subdivisions, const glm::vec4& color) {
    // The upper limit bounds the growth: 5 subdivisions already give 20 * 4^5 = 20480 faces, with
    // 61440 vertices since faces share none.
    if (subdivisions < 0 || subdivisions > 5) {
        throw std::invalid_argument("MeshBuilder: sphere subdivisions must be 0 to 5, got " +
                                    std::to_string(subdivisions));
    }
    // The golden ratio, about 1.618. The corners of three rectangles with sides 2 and 2t, one in
    // each coordinate plane, are the 12 corners of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& p : points)
        p = glm::normalize(p);
    std::vector<std::array<uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < subdivisions; ++level) {
        // Neighbouring faces share edges, so each midpoint is made once per level and found again
        // under its ordered pair of indices, whichever way the edge is walked. The first level
        // adds 30 points to the 12.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            const auto key = std::minmax(a, b);
            auto found = midpoints.find(key);
            if (found != midpoints.end()) return found->second;
            // Normalising pushes the midpoint out onto the unit sphere; without it, subdividing
            // would only cut the flat faces into smaller flat pieces.
            points.push_back(glm::normalize(points[a] + points[b]));
            const auto index = static_cast<uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::array<uint32_t, 3>> finer;
        finer.reserve(faces.size() * 4);
        for (const auto& f : faces) {
            const uint32_t ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
            // Three corner triangles and the middle one, all wound like the face they replace.
            finer.push_back({f[0], ab, ca});
            finer.push_back({f[1], bc, ab});
            finer.push_back({f[2], ca, bc});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    for (const auto& f : faces) {
        const glm::vec3 a = points[f[0]], b = points[f[1]], c = points[f[2]];
        // Unit-sphere faces face away from the centre; order them so they do.
        const bool outward = glm::dot(glm::cross(b - a, c - a), a + b + c) > 0.0f;
        if (outward) {
            Triangle(center + a * radius, center + b * radius, center + c * radius, color);
        } else {
            Triangle(center + a * radius, center + c * radius, center + b * radius, color);
        }
    }
}

void MeshBuilder::Extrude(const std::vector<glm::vec2>& outlineXZ, float height, const glm::vec4& color) {
    if (outlineXZ.size() < 3) return;
    // Work in (x, -z): counter-clockwise there is counter-clockwise seen from above.
    std::vector<glm::vec2> flat(outlineXZ.size());
    float doubledArea = 0.0f;
    for (size_t i = 0; i < outlineXZ.size(); ++i)
        flat[i] = {outlineXZ[i].x, -outlineXZ[i].y};
    for (size_t i = 0; i < flat.size(); ++i)
        doubledArea += Cross2(flat[i], flat[(i + 1) % flat.size()]);
    // The shoelace sum gives twice the signed area. An outline with almost none has no usable
    // winding, so it is skipped.
    if (std::abs(doubledArea) < kMinDoubleArea) return;
    // Both windings end up counter-clockwise here. The square (0,0), (1,0), (1,1), (0,1) in x and
    // z becomes (0,0), (1,0), (1,-1), (0,-1), whose sum is -2, so it is reversed. Triangulate and
    // the wall order below both depend on this.
    if (doubledArea < 0.0f) std::reverse(flat.begin(), flat.end());
    auto at = [&](size_t i, float y) { return glm::vec3(flat[i].x, y, -flat[i].y); };
    // A negative height extrudes downwards; the faces still face out.
    const float top = std::max(height, 0.0f), bottom = std::min(height, 0.0f);

    std::vector<std::array<size_t, 3>> caps;
    std::vector<size_t> remaining;
    Triangulate(flat, caps, remaining);
    for (const auto& tri : caps) {
        // One triangulation serves both caps; the lower one swaps two corners to face down. With
        // height 0 the caps coincide, facing opposite ways, and the walls have no area and are
        // dropped.
        Triangle(at(tri[0], top), at(tri[1], top), at(tri[2], top), color);
        Triangle(at(tri[0], bottom), at(tri[2], bottom), at(tri[1], bottom), color);
    }
    for (size_t i = 0; i < flat.size(); ++i) {
        const size_t j = (i + 1) % flat.size();
        Quad(at(i, bottom), at(j, bottom), at(j, top), at(i, top), color);
    }
}

void MeshBuilder::Disc(float radius, int sides, const glm::vec4& color) {
    RequireSides(sides, 3, "disc");
    std::vector<glm::vec3> points(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float angle = (static_cast<float>(i) + 0.5f) * kTwoPi / static_cast<float>(sides);
        // The minus on z makes growing angles run counter-clockwise seen from above, so the
        // polygon faces +Y.
        points[static_cast<size_t>(i)] = {radius * std::cos(angle), 0.0f, -radius * std::sin(angle)};
    }
    Polygon(points, color);
}

void MeshBuilder::Ring(float innerRadius, float outerRadius, int sides, const glm::vec4& color) {
    RequireSides(sides, 3, "ring");
    auto at = [&](int i, float radius) {
        const float angle = (static_cast<float>(i) + 0.5f) * kTwoPi / static_cast<float>(sides);
        return glm::vec3(radius * std::cos(angle), 0.0f, -radius * std::sin(angle));
    };
    for (int i = 0; i < sides; ++i) {
        // For the last i, at(i + 1) lands a full turn past the first corner, which closes the ring
        // without a modulo. The inner radius is expected to be the smaller one, otherwise the
        // quads face down; at zero each quad shrinks to a triangle.
        Quad(at(i, innerRadius), at(i, outerRadius), at(i + 1, outerRadius), at(i + 1, innerRadius), color);
    }
}

void MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSides, int minorSides,
                        const glm::vec4& color) {
    RequireSides(majorSides, 3, "torus");
    RequireSides(minorSides, 3, "torus tube");
    auto at = [&](int i, int j) {
        const float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(majorSides);
        // The half step is applied round the tube only: with 4 minor sides the corners sit at 45,
        // 135, 225 and 315 degrees, giving a square tube with a flat top and a flat outer side.
        const float phi = (static_cast<float>(j) + 0.5f) * kTwoPi / static_cast<float>(minorSides);
        const float r = majorRadius + minorRadius * std::cos(phi);
        return glm::vec3(r * std::cos(theta), minorRadius * std::sin(phi), -r * std::sin(theta));
    };
    for (int i = 0; i < majorSides; ++i) {
        for (int j = 0; j < minorSides; ++j) {
            // Stepping i first and j second makes the quads face away from the middle of the tube.
            // Both run one past the end to close the surface, as sine and cosine repeat after a
            // full turn.
            Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), color);
        }
    }
}

void MeshBuilder::Loft(const std::vector<std::vector<glm::vec3>>& sections, const glm::vec4& color,
                       Caps caps) {
    if (sections.size() < 2) return;
    const size_t count = sections.front().size();
    if (count < 3) throw std::invalid_argument("MeshBuilder: a loft section needs at least 3 points");
    // All sections are checked before the first quad goes in, so a throw leaves the builder as it
    // was.
    for (const auto& section : sections) {
        if (section.size() != count) {
            throw std::invalid_argument("MeshBuilder: loft sections differ in point count (" +
                                        std::to_string(count) + " and " + std::to_string(section.size()) +
                                        ")");
        }
    }
    // Which way the sections wind relative to the direction of travel decides the quad order.
    const glm::vec3 direction = Centroid(sections.back()) - Centroid(sections.front());
    // Summing over all sections lets some collapse to a point: they add nothing and the others
    // decide. An EllipseSection loft from z = 0 to z = 5 has its winding along -Z and its
    // direction along +Z, so forward is false.
    glm::vec3 winding(0.0f);
    for (const auto& section : sections)
        winding += VectorArea(section, Centroid(section));
    const bool forward = glm::dot(winding, direction) >= 0.0f;

    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        const auto& a = sections[s];
        const auto& b = sections[s + 1];
        for (size_t i = 0; i < count; ++i) {
            const size_t j = (i + 1) % count;
            if (forward) {
                Quad(a[i], a[j], b[j], b[i], color);
            } else {
                Quad(a[j], a[i], b[i], b[j], color);
            }
        }
    }
    if (caps == Caps::Start || caps == Caps::Both) {
        std::vector<glm::vec3> cap = sections.front();
        // In a forward loft the sections already face the direction of travel, which suits the end
        // cap; the start cap must look back and is reversed. In the other case the roles swap.
        if (forward) std::reverse(cap.begin(), cap.end());
        Polygon(cap, color);
    }
    if (caps == Caps::End || caps == Caps::Both) {
        std::vector<glm::vec3> cap = sections.back();
        if (!forward) std::reverse(cap.begin(), cap.end());
        Polygon(cap, color);
    }
}

std::vector<glm::vec3> MeshBuilder::EllipseSection(const glm::vec3& center, float radiusX, float radiusY,
                                                   int sides) {
    RequireSides(sides, 3, "section");
    std::vector<glm::vec3> points(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float angle = (static_cast<float>(i) + 0.5f) * kTwoPi / static_cast<float>(sides);
        // Sine on x and cosine on y start the angle at the top and turn towards +X. The first and
        // last points lie half a step either side of the top, which makes the flat edge there.
        points[static_cast<size_t>(i)] =
            center + glm::vec3(radiusX * std::sin(angle), radiusY * std::cos(angle), 0);
    }
    return points;
}

void MeshBuilder::Merge(const Mesh& mesh) {
    const MeshDataLease lease(mesh);  // a model already drawn may have left only its GPU copy
    const glm::mat4& m = transforms_.back();
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. With Scale(2,
    // 1, 1) a normal of (0.71, 0.71, 0) becomes about (0.45, 0.89, 0), whereas the plain matrix
    // would tilt it towards X. The current transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    // Checked before anything is appended, so a bad mesh throws without leaving half of itself in
    // the builder.
    for (uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            throw std::out_of_range("MeshBuilder::Merge: mesh '" + mesh.name +
                                    "' has an index past its vertices");
        }
    }
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        vertices_.push_back(
            {TransformPoint(m, vertex.position), glm::normalize(normalMatrix * vertex.normal), vertex.color});
    }
    // Indices are shifted by the vertices already present, and vertices shared within the mesh
    // stay shared. One or two left over at the end, short of a triangle, are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Swapping the last two corners undoes the turn in winding caused by the mirror, so it
        // matches the transformed normals again.
        if (mirrored) {
            indices_.insert(indices_.end(), {first + a, first + c, first + b});
        } else {
            indices_.insert(indices_.end(), {first + a, first + b, first + c});
        }
    }
}

// Copies the arrays, so the builder can go on adding shapes and build again; each result gets an
// identity of its own. An unbalanced Push does not matter here, because positions were transformed
// when they were added.
Mesh MeshBuilder::Build(std::string name, bool transparent) const {
    Mesh mesh;
    mesh.name = std::move(name);
    mesh.vertices = vertices_;
    mesh.indices = indices_;
    mesh.transparent = transparent;
    return mesh;
}
