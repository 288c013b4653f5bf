/*
 * Fits a circling camera so the room of the plane on show keeps off the visible interface
 * elements, as far as its limits allow. Start remembers the view as built and each fit scales from
 * that, so repeated fits do not add up. Update refits only when the screen, the shown elements or
 * the chosen room changes. It tries distances first, then fields of view, testing each with
 * ClearAt, and passes the result to Apply.
 */
#include "game/presentation/HangarViewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderCamera.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiLayout.h"

namespace {
constexpr int kAround = 96;               // points round each end of the plane's room
constexpr float kStep = 0.02f;            // of the built distance
constexpr float kFieldOfViewStep = 1.0f;  // degrees

// The sign tells which way the path o, a, b turns; zero means the three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, in order round it.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
    // The two passes below rely on this order, left to right with ties settled by y.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Drops the last point while it makes no strict turn, which also removes repeated points
        // and points along an edge.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    // The way back builds the other side. The bound `lower` keeps it from removing points of the
    // finished first side.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f)
            --k;
        hull[k++] = points[i - 1];
    }
    // The way back ends on the starting point again, so the last entry is a repeat.
    hull.resize(k - 1);
    return hull;
}

// A convex polygon against a rectangle (left, top, right, bottom), by separating axes.
bool Overlap(const std::vector<glm::vec2>& hull, const glm::vec4& r) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.z, r.y}, {r.z, r.w}, {r.x, r.w}};
    // Convex shapes are apart if their shadows on some axis do not overlap. Shapes that merely
    // touch count as apart. The axis need not have unit length, since both shadows stretch alike.
    auto separates = [&](glm::vec2 axis) {
        float h0 = 1e30f, h1 = -1e30f, r0 = 1e30f, r1 = -1e30f;
        for (glm::vec2 p : hull)
            h0 = std::min(h0, glm::dot(p, axis)), h1 = std::max(h1, glm::dot(p, axis));
        for (glm::vec2 p : corners)
            r0 = std::min(r0, glm::dot(p, axis)), r1 = std::max(r1, glm::dot(p, axis));
        return h1 <= r0 || r1 <= h0;
    };
    if (separates({1.0f, 0.0f}) || separates({0.0f, 1.0f})) return false;
    for (size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 edge = hull[(i + 1) % hull.size()] - hull[i];
        if (separates({-edge.y, edge.x})) return false;
    }
    return true;
}
}  // namespace

void HangarViewFit::Start() {
    view_ = gameObject()->GetComponent<FreeLookCamera>();
    if (!view_) return;
    builtTop_ = view_->topRig;
    builtMiddle_ = view_->middleRig;
    builtBottom_ = view_->bottomRig;
    builtFieldOfView_ = view_->fieldOfView;
}

void HangarViewFit::Update() {
    if (!view_ || !view_->lookAt) return;
    const glm::vec2 screen = InputSystem::Current().screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    uint64_t shown = 0;
    // Bit i stands for element i, so elements 0 and 2 shown give 5. The mask has 64 bits, and
    // elements past that are not considered.
    for (size_t i = 0; i < keepClear.size() && i < 64; ++i)
        if (keepClear[i] && keepClear[i]->activeInHierarchy()) shown |= uint64_t{1} << i;
    size_t roomIndex = 0;
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].model && rooms[i].model->activeInHierarchy()) {
            roomIndex = i;
            break;
        }
    // fittedFor_ starts at -1, which no screen that got this far can equal, so the first pass with
    // a room does fit.
    if (rooms.empty() || (screen == fittedFor_ && shown == fittedShown_ && roomIndex == fittedRoom_)) return;
    fittedFor_ = screen;
    fittedShown_ = shown;
    fittedRoom_ = roomIndex;
    const Room& room = rooms[roomIndex];

    // The shown elements, grown by the gap: left, top, right, bottom in pixels from the top left.
    std::vector<glm::vec4> rects;
    for (size_t i = 0; i < keepClear.size() && i < 64; ++i) {
        if (!(shown & (uint64_t{1} << i))) continue;
        const auto placed = UiLayout::Place(keepClear[i].get(), screen);
        if (!placed) continue;
        const UiRect r = placed->ToDrawRect(screen.y);
        // The gap is in canvas units: at a scale of 0.5, a gap of 16 becomes 8 pixels.
        const float g = gap * placed->scale.x;
        rects.emplace_back(r.position.x - g, r.position.y - g, r.position.x + r.size.x + g,
                           r.position.y + r.size.y + g);
    }
    // Starting from the built view, the first clear step wins. With farthest at 1.25 the distance
    // runs 1.00, 1.02 and so on to 1.26 and is then cut to 1.25. If a distance was clear, the
    // second loop stops at once and the field of view stays as built. If nothing is clear, both
    // limits are applied.
    float stepBack = 1.0f, fieldOfView = builtFieldOfView_;
    while (stepBack < farthest && !ClearAt(room, stepBack, fieldOfView, screen, rects))
        stepBack += kStep;
    stepBack = std::min(stepBack, farthest);
    while (fieldOfView < widestFieldOfView && !ClearAt(room, stepBack, fieldOfView, screen, rects))
        fieldOfView += kFieldOfViewStep;
    Apply(stepBack, std::min(fieldOfView, widestFieldOfView));
}

bool HangarViewFit::ClearAt(const Room& room, float stepBack, float fieldOfView, glm::vec2 screen,
                            const std::vector<glm::vec4>& rects) const {
    // The room is round the stand's upright axis, so the orbit's angle does not change what it covers
    // on screen: one place on the orbit serves for all.
    const glm::vec3 focus = view_->lookAt->transform.position();
    // Only the middle orbit is tested; Apply scales the other two by the same factor.
    const glm::vec3 eye = focus + glm::vec3(0.0f, builtMiddle_.height, builtMiddle_.radius) * stepBack;
    const RenderCamera camera = RenderCamera::LookAt(eye, focus, fieldOfView);
    // The room is convex, so what it covers on screen is the hull of its two rims.
    std::vector<glm::vec2> rims;
    for (float height : {room.bottom, room.top}) {
        for (int a = 0; a < kAround; ++a) {
            const float angle = 6.2831853f * static_cast<float>(a) / kAround;
            const auto onScreen = camera.WorldToScreen(
                focus + glm::vec3(std::cos(angle) * room.reach, height, std::sin(angle) * room.reach),
                screen);
            if (!onScreen) return false;  // the camera stands inside the room
            rims.emplace_back(*onScreen);
        }
    }
    const std::vector<glm::vec2> covered = Hull(std::move(rims));
    for (const glm::vec4& r : rects)
        if (Overlap(covered, r)) return false;
    return true;
}

void HangarViewFit::Apply(float stepBack, float fieldOfView) {
    applied_ = stepBack;
    view_->fieldOfView = fieldOfView;
    // Height and radius grow together, so the view keeps its slant: height 2 and radius 10 at 1.1
    // become 2.2 and 11.
    auto scaled = [stepBack](FreeLookCamera::Orbit o) {
        return FreeLookCamera::Orbit{o.height * stepBack, o.radius * stepBack};
    };
    view_->topRig = scaled(builtTop_);
    view_->middleRig = scaled(builtMiddle_);
    view_->bottomRig = scaled(builtBottom_);
}
