#include "game/presentation/HangarViewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderCamera.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiLayout.h"

namespace {
constexpr int kSlices = 6;                // heights through the plane's room
constexpr int kRings = 4;                 // circles at each height, out to its edge
constexpr int kAround = 48;               // points round each
constexpr float kStep = 0.02f;            // of the built distance
constexpr float kFieldOfViewStep = 1.0f;  // degrees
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
    for (size_t i = 0; i < keepClear.size() && i < 64; ++i)
        if (keepClear[i] && keepClear[i]->activeInHierarchy()) shown |= uint64_t{1} << i;
    size_t roomIndex = 0;
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].model && rooms[i].model->activeInHierarchy()) {
            roomIndex = i;
            break;
        }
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
        const float g = gap * placed->scale.x;
        rects.emplace_back(r.position.x - g, r.position.y - g, r.position.x + r.size.x + g,
                           r.position.y + r.size.y + g);
    }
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
    const glm::vec3 eye = focus + glm::vec3(0.0f, builtMiddle_.height, builtMiddle_.radius) * stepBack;
    const RenderCamera camera = RenderCamera::LookAt(eye, focus, fieldOfView);
    // Points through the room, its rim and inside it, at each height: a point under an element means
    // some plane, turned some way, would be.
    for (int s = 0; s < kSlices; ++s) {
        const float height = room.bottom + (room.top - room.bottom) * static_cast<float>(s) / (kSlices - 1);
        for (int ring = 1; ring <= kRings; ++ring) {
            const float radius = room.reach * static_cast<float>(ring) / kRings;
            for (int a = 0; a < kAround; ++a) {
                const float angle = 6.2831853f * static_cast<float>(a) / kAround;
                const glm::vec3 point =
                    focus + glm::vec3(std::cos(angle) * radius, height, std::sin(angle) * radius);
                const auto onScreen = camera.WorldToScreen(point, screen);
                if (!onScreen) return false;  // the camera stands inside the room
                for (const glm::vec4& r : rects)
                    if (onScreen->x > r.x && onScreen->x < r.z && onScreen->y > r.y && onScreen->y < r.w)
                        return false;
            }
        }
    }
    return true;
}

void HangarViewFit::Apply(float stepBack, float fieldOfView) {
    applied_ = stepBack;
    view_->fieldOfView = fieldOfView;
    auto scaled = [stepBack](FreeLookCamera::Orbit o) {
        return FreeLookCamera::Orbit{o.height * stepBack, o.radius * stepBack};
    };
    view_->topRig = scaled(builtTop_);
    view_->middleRig = scaled(builtMiddle_);
    view_->bottomRig = scaled(builtBottom_);
}
