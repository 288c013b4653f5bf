/*
 * Builds a fixed scene for render tests: a box with a roof, a runway, a lake, trees, fire, smoke,
 * a trail and a small interface. The constructor makes the meshes and the camera, and Frame places
 * them by formulas without random numbers, so equal inputs give equal frames. The rectangle
 * methods tell a test where to look in the picture. Frame uses the button rectangles itself, but
 * the box and sky areas are worked out separately and must be kept in step with the layout.
 */
#include "engine/render/RenderTestScene.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace {
constexpr float kPi = 3.14159265f;

// Adds a flat, convex face with its own vertices, so edges between faces stay sharp. The normal
// comes from the first three points, which must run counter-clockwise seen from outside and must
// not lie on one line.
void AddFace(Mesh& mesh, std::initializer_list<glm::vec3> points, const glm::vec4& color) {
    const std::vector<glm::vec3> p(points);
    const glm::vec3 normal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (const glm::vec3& point : p)
        mesh.vertices.push_back({point, normal, color});
    // Fans out from the first point: a quad becomes triangles 0, 1, 2 and 0, 2, 3.
    for (uint32_t i = 1; i + 1 < p.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
    }
}
}  // namespace

Mesh RenderTestScene::MakeBox(const glm::vec3& size, const glm::vec4& color) {
    Mesh mesh;
    mesh.name = "box";
    const glm::vec3 h = size * 0.5f;
    // Corners 0 to 3 are the back face and 4 to 7 the front face in the same order, with the
    // origin at the box's centre.
    const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                            {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    AddFace(mesh, {c[4], c[5], c[6], c[7]}, color);  // +Z
    AddFace(mesh, {c[1], c[0], c[3], c[2]}, color);  // -Z
    AddFace(mesh, {c[5], c[1], c[2], c[6]}, color);  // +X
    AddFace(mesh, {c[0], c[4], c[7], c[3]}, color);  // -X
    AddFace(mesh, {c[7], c[6], c[2], c[3]}, color);  // +Y
    AddFace(mesh, {c[0], c[1], c[5], c[4]}, color);  // -Y
    return mesh;
}

// The base lies at y = 0 and the tip at the given height. Each side adds a slanted triangle and a
// piece of the base, so 4 sides make a pyramid of 8 triangles.
Mesh RenderTestScene::MakeCone(float radius, float height, int sides, const glm::vec4& color) {
    Mesh mesh;
    mesh.name = "cone";
    sides = std::max(sides, 3);
    const glm::vec3 tip(0.0f, height, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * i / sides, a1 = 2.0f * kPi * (i + 1) / sides;
        // The minus on z makes the points run counter-clockwise seen from above, which turns the
        // slanted faces outwards.
        const glm::vec3 p0(radius * std::cos(a0), 0.0f, -radius * std::sin(a0));
        const glm::vec3 p1(radius * std::cos(a1), 0.0f, -radius * std::sin(a1));
        AddFace(mesh, {p0, p1, tip}, color);
        // The swapped points turn the base downwards; it is darkened to 80 percent with its alpha
        // unchanged.
        AddFace(mesh, {p1, p0, glm::vec3(0.0f)}, color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    }
    return mesh;
}

// A square in the plane y = 0 facing up, with sides of twice halfSize.
Mesh RenderTestScene::MakeGround(float halfSize, const glm::vec4& color) {
    Mesh mesh;
    mesh.name = "ground";
    AddFace(mesh,
            {{-halfSize, 0, halfSize},
             {halfSize, 0, halfSize},
             {halfSize, 0, -halfSize},
             {-halfSize, 0, -halfSize}},
            color);
    return mesh;
}

RenderTestScene::RenderTestScene(glm::ivec2 viewportSize) : viewportSize_(viewportSize) {
    camera_ = RenderCamera::LookAt({0.0f, 7.0f, 24.0f}, {0.0f, 3.0f, 0.0f}, 55.0f);
    // The ground's far edge is about 1224 units straight ahead of the camera, within this
    // distance.
    camera_.farPlane = 1500.0f;
    ground_ = MakeGround(1200.0f, {0.40f, 0.62f, 0.30f, 1.0f});
    box_ = MakeBox({8.0f, 6.0f, 6.0f}, BoxColor());
    roof_ = MakeCone(5.5f, 2.5f, 4, {0.78f, 0.20f, 0.16f, 1.0f});
    runway_ = MakeBox({10.0f, 0.1f, 160.0f}, {0.34f, 0.35f, 0.38f, 1.0f});
    // Half a size of 1 lets the scale in Frame act as half the lake's width and depth: 26 and 18
    // give 52 by 36.
    lake_ = MakeGround(1.0f, {0.20f, 0.52f, 0.86f, 0.75f});
    lake_.transparent = true;
    tree_ = MakeCone(2.2f, 6.0f, 7, {0.20f, 0.52f, 0.26f, 1.0f});
    trunk_ = MakeBox({0.6f, 1.6f, 0.6f}, {0.45f, 0.30f, 0.18f, 1.0f});
}

// The mesh entries point at this scene's own members, so the scene must outlive the frame and stay
// where it is.
RenderFrame RenderTestScene::Frame(const SkyDescription& sky) const {
    RenderFrame frame;
    frame.viewportSize = viewportSize_;
    frame.camera = camera_;
    frame.sky = sky;
    // Scales first, then turns around y, then moves, so the scale follows the mesh's own axes.
    auto place = [](const glm::vec3& at, float yawDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
        return glm::scale(m, scale);
    };
    frame.meshes.push_back({&ground_, glm::mat4(1.0f), glm::vec4(1.0f)});
    // Half the runway's thickness is 0.05, so its underside rests on the ground and its top is at
    // 0.1.
    frame.meshes.push_back({&runway_, place({-22.0f, 0.05f, -40.0f}, 8.0f), glm::vec4(1.0f)});
    frame.meshes.push_back({&box_, place({0.0f, 3.0f, 0.0f}, 20.0f), glm::vec4(1.0f)});
    // The height of 6 is the top of the box, whose centre is at 3. The yaw is the box's 20 degrees
    // plus 45, because a four-sided cone has its corners on its own axes.
    frame.meshes.push_back({&roof_, place({0.0f, 6.0f, 0.0f}, 65.0f, {1.05f, 1.0f, 0.8f}), glm::vec4(1.0f)});
    frame.meshes.push_back(
        {&lake_, place({30.0f, 0.08f, -30.0f}, 0.0f, {26.0f, 1.0f, 18.0f}), glm::vec4(1.0f)});
    for (int i = 0; i < 24; ++i) {
        const float angle = i * 2.4f;
        const float distance = 28.0f + 9.0f * i;
        // The absolute value and the offset keep the trees at z = -12 or farther back, behind the
        // box as the camera sees it.
        const glm::vec3 at(std::cos(angle) * distance, 0.0f, -std::abs(std::sin(angle)) * distance - 12.0f);
        const float scale = 0.8f + 0.1f * (i % 5);
        frame.meshes.push_back(
            {&trunk_, place(at + glm::vec3(0, 0.8f, 0), 0.0f, glm::vec3(scale)), glm::vec4(1.0f)});
        // The crown starts below the top of the trunk so that no gap shows: at scale 0.8 it starts
        // at 1.12 and the trunk ends at 1.44.
        frame.meshes.push_back({&tree_,
                                place(at + glm::vec3(0, 1.4f * scale, 0), angle * 30.0f, glm::vec3(scale)),
                                glm::vec4(1.0f)});
    }
    // Fire and smoke on the right, a smoke trail across the sky on the left.
    for (int i = 0; i < 14; ++i) {
        // Runs from 0 at the bottom puff to exactly 1 at the top one, hence 13 for 14 puffs.
        const float t = static_cast<float>(i) / 13.0f;
        BillboardDraw smoke;
        smoke.position = {16.0f + std::sin(i * 1.7f) * 0.8f, 1.0f + t * 9.0f, 4.0f};
        smoke.size = 1.6f + t * 3.0f;
        // Smoke thins out as it rises, from an alpha of 0.55 down to 0.
        smoke.color = {0.35f, 0.35f, 0.38f, 0.55f * (1.0f - t)};
        frame.billboards.push_back(smoke);
        BillboardDraw fire;
        // Slightly nearer to the camera than the smoke, which is at z = 4.
        fire.position = {16.0f + std::cos(i * 2.3f) * 0.7f, 0.6f + t * 2.2f, 4.5f};
        fire.size = 2.0f - t * 1.2f;
        fire.color = {1.0f, 0.35f + 0.4f * t, 0.08f, 0.85f - 0.4f * t};
        // The core glows; the flames around it are solid enough to read over bright grass.
        fire.blend = i % 3 == 0 ? BillboardBlend::Additive : BillboardBlend::Alpha;
        frame.billboards.push_back(fire);
    }
    TrailDraw trail;
    for (int i = 0; i < 20; ++i) {
        // The trail starts fully transparent and reaches an alpha of 0.75 at its last point.
        const float t = static_cast<float>(i) / 19.0f;
        trail.points.push_back({{-50.0f + t * 30.0f, 12.0f + t * 3.0f, -30.0f + std::sin(t * 3.0f) * 4.0f},
                                0.4f + t * 1.2f,
                                {1.0f, 1.0f, 1.0f, 0.75f * t}});
    }
    frame.trails.push_back(trail);

    // The interface: a coin counter, a fuel bar, a pause button, a countdown dial, the play button.
    const glm::vec2 view(viewportSize_);
    // The interface is laid out for a height of 360 and scales with the viewport: at 720 a unit is
    // 2 pixels, so a margin of 12 becomes 24.
    const float unit = view.y / 360.0f;
    frame.ui.AddRect({{12 * unit, 12 * unit}, {118 * unit, 34 * unit}}, {0.05f, 0.08f, 0.16f, 0.55f},
                     17 * unit);
    frame.ui.AddImage({{16 * unit, 15 * unit}, {28 * unit, 28 * unit}}, SpriteId::Coin);
    frame.ui
        .AddText({{50 * unit, 12 * unit}, {76 * unit, 34 * unit}}, "1,250", 19 * unit, glm::vec4(1.0f),
                 TextAlign::Left, TextVerticalAlign::Middle)
        .fontStyle = FontStyle::Bold;
    frame.ui.AddRect({{12 * unit, 54 * unit}, {118 * unit, 12 * unit}}, {0.05f, 0.08f, 0.16f, 0.55f},
                     6 * unit);
    // The bar sits 2 units inside its backing on each side: 118 by 12 becomes 114 by 8. Its fill
    // is set through the returned reference before another command is added.
    UiCommand& fuel = frame.ui.AddImage({{14 * unit, 56 * unit}, {114 * unit, 8 * unit}}, SpriteId::None,
                                        {0.35f, 0.90f, 0.40f, 1.0f});
    fuel.fill = FillMethod::Horizontal;
    fuel.fillAmount = 0.7f;
    fuel.cornerRadius = 4 * unit;
    // Placed from the right edge: 52 less the width of 40 leaves the same margin of 12 as on the
    // left.
    frame.ui.AddImage({{view.x - 52 * unit, 12 * unit}, {40 * unit, 40 * unit}}, SpriteId::Circle,
                      {0.05f, 0.08f, 0.16f, 0.55f});
    frame.ui.AddImage({{view.x - 42 * unit, 22 * unit}, {20 * unit, 20 * unit}}, SpriteId::Pause);
    UiCommand& dial = frame.ui.AddImage({{view.x - 100 * unit, 12 * unit}, {40 * unit, 40 * unit}},
                                        SpriteId::Ring, {1.0f, 0.82f, 0.2f, 1.0f});
    dial.fill = FillMethod::Radial;
    dial.fillAmount = 0.65f;
    const UiRect button = ButtonRect();
    // The shadow is the button's own shape 4 units lower, added first so that the button covers
    // it. A radius of half the height rounds the ends fully.
    frame.ui.AddRect({button.position + glm::vec2(0, 4 * unit), button.size}, {0.0f, 0.0f, 0.0f, 0.25f},
                     button.size.y * 0.5f);
    frame.ui.AddRect(button, ButtonColor(), button.size.y * 0.5f);
    frame.ui.AddImage({button.position + glm::vec2(16 * unit, 11 * unit), {22 * unit, 22 * unit}},
                      SpriteId::Play);
    frame.ui
        .AddText(ButtonLabelRect(), "PLAY", 22 * unit, glm::vec4(1.0f), TextAlign::Center,
                 TextVerticalAlign::Middle)
        .fontStyle = FontStyle::Bold;
    frame.ui
        .AddText({{12 * unit, view.y - 60 * unit}, {200 * unit, 50 * unit}},
                 "Fly through every ring before the timer runs out.", 12 * unit, {1.0f, 1.0f, 1.0f, 0.95f})
        .wrap = true;
    return frame;
}

// Projects the same centre that Frame gives the box, so moving the box means changing both. The
// square's half side is 4 percent of the height: 28.8 pixels at 720.
UiRect RenderTestScene::BoxScreenRect() const {
    // The box's front face around its centre, well inside its silhouette.
    const auto center = camera_.WorldToScreen({0.0f, 3.0f, 0.0f}, glm::vec2(viewportSize_));
    // Falls back to the middle of the viewport if the point is not in front of the camera.
    const glm::vec2 c = center ? glm::vec2(*center) : glm::vec2(viewportSize_) * 0.5f;
    const float half = viewportSize_.y * 0.04f;
    return {c - half, glm::vec2(2.0f * half)};
}

// Anchored to the bottom right corner, leaving 16 units at the side and 20 below. At 1280 by 720
// it starts at 936, 592 and measures 312 by 88.
UiRect RenderTestScene::ButtonRect() const {
    const glm::vec2 view(viewportSize_);
    const float unit = view.y / 360.0f;
    return {{view.x - 172 * unit, view.y - 64 * unit}, {156 * unit, 44 * unit}};
}

UiRect RenderTestScene::ButtonLabelRect() const {
    const UiRect button = ButtonRect();
    const float unit = viewportSize_.y / 360.0f;
    // Skips 30 units on the left, so the centred label sits to the right of the button's middle,
    // away from the play icon.
    return {button.position + glm::vec2(30 * unit, 0), button.size - glm::vec2(30 * unit, 0)};
}

// A strip near the top between the coin counter and the dial. At 1280 by 720 it spans x from 384
// to 896, while the counter ends at 260 and the dial starts at 1080; a much narrower viewport
// would bring them together.
UiRect RenderTestScene::SkyBand() const {
    const glm::vec2 view(viewportSize_);
    return {{view.x * 0.3f, view.y * 0.02f}, {view.x * 0.4f, view.y * 0.06f}};
}
