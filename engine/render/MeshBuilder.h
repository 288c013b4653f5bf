#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// Builds flat-shaded low-poly meshes from simple shapes. Every face gets its own vertices carrying the
// face normal and the face colour, so lighting shows the facets. Shapes are placed through a transform
// stack: Translate/Rotate/Scale change how everything added afterwards is placed, Push/Pop save and
// restore it. A mirroring transform (a negative scale) keeps faces facing outwards.
//
// Conventions: right-handed, +Y up; faces are counter-clockwise seen from the side they face.
class MeshBuilder {
public:
    enum class Caps { None, Start, End, Both };

    MeshBuilder();

    // Transform stack. Each call post-multiplies the current transform, so the last call applies first
    // to the shape added next, as in a scene graph: Translate then Rotate rotates in place, then moves.
    MeshBuilder& Push();
    MeshBuilder& Pop();  // throws std::logic_error without a matching Push
    MeshBuilder& Translate(const glm::vec3& offset);
    MeshBuilder& Rotate(float degrees, const glm::vec3& axis);
    MeshBuilder& Scale(const glm::vec3& factors);
    MeshBuilder& Scale(float factor) { return Scale(glm::vec3(factor)); }
    MeshBuilder& Transform(const glm::mat4& matrix);

    // Faces, counter-clockwise seen from the front. Faces with no area are dropped.
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec4& color);
    // A flat polygon, convex or not, counter-clockwise seen from the front.
    void Polygon(const std::vector<glm::vec3>& points, const glm::vec4& color);

    // Axis-aligned box around `center`.
    void Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    // Triangular prism inside the box (center, size): the bottom and the +Z end are full, the top slopes
    // down from the top of the +Z end to the bottom edge at -Z. A ramp, a nose, a roof half.
    void Wedge(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    // Round shapes from `base` to `tip`: frustum (both radii), cylinder, cone (a closed point).
    void Frustum(const glm::vec3& base, const glm::vec3& tip, float baseRadius, float tipRadius, int sides,
                 const glm::vec4& color, Caps caps = Caps::Both);
    void Cylinder(const glm::vec3& base, const glm::vec3& tip, float radius, int sides,
                  const glm::vec4& color, Caps caps = Caps::Both);
    void Cone(const glm::vec3& base, const glm::vec3& tip, float radius, int sides, const glm::vec4& color,
              bool capBase = true);
    // Icosphere around `center`: 0 subdivisions give 20 faces, each one more multiplies them by 4.
    void Sphere(const glm::vec3& center, float radius, int subdivisions, const glm::vec4& color);
    // A simple polygon (convex or not, either winding) in the XZ plane, extruded from y = 0 to y = height
    // (downwards when it is negative).
    void Extrude(const std::vector<glm::vec2>& outlineXZ, float height, const glm::vec4& color);
    // Flat shapes in the XZ plane around the origin, facing +Y.
    void Disc(float radius, int sides, const glm::vec4& color);
    void Ring(float innerRadius, float outerRadius, int sides, const glm::vec4& color);
    // Torus around the Y axis.
    void Torus(float majorRadius, float minorRadius, int majorSides, int minorSides, const glm::vec4& color);
    // A tube through closed cross-sections of equal point count (a fuselage, a wing, a tapered boom).
    // Sections may collapse to a point; all must wind the same way, either way.
    void Loft(const std::vector<std::vector<glm::vec3>>& sections, const glm::vec4& color,
              Caps caps = Caps::Both);
    // An ellipse of `sides` points around `center` in the plane z = center.z, with a flat edge on top
    // (as the round shapes have), going clockwise seen from +Z.
    static std::vector<glm::vec3> EllipseSection(const glm::vec3& center, float radiusX, float radiusY,
                                                 int sides);

    // Another mesh's triangles, placed by the current transform, kept as they are (normals and colours).
    void Merge(const Mesh& mesh);

    size_t TriangleCount() const { return indices_.size() / 3; }
    Mesh Build(std::string name, bool transparent = false) const;

private:
    void AddFace(const glm::vec3* points, int count, const glm::vec4& color);

    std::vector<glm::mat4> transforms_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};
