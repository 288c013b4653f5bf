#include "game/presentation/WaypointMarkers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/nav/WaypointIndicator.h"
#include "engine/render/RenderCamera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SandboxAdOverlay.h"

namespace {

const glm::vec4 kBacking{0.04f, 0.07f, 0.13f, 0.62f};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

UiRect Bounds(const UiRect& a, const UiRect& b) {
    const glm::vec2 low = glm::min(a.position, b.position);
    const glm::vec2 high = glm::max(a.position + a.size, b.position + b.size);
    return {low, high - low};
}

// Where a mark's arrow (or ring) and its distance go around the point it marks.
class MarkLayout {
public:
    MarkLayout(const WaypointView& view, const std::string& distance, float pixelScale)
        : size_((view.onScreen ? 64.0f : 72.0f) * pixelScale),
          labelOffset_(view.onScreen ? glm::vec2(0.0f, size_ * 0.55f) : -view.direction * size_),
          pixelScale_(pixelScale),
          backingWidth_((static_cast<float>(distance.size()) * 17.0f + 26.0f) * pixelScale) {}

    UiRect Arrow(glm::vec2 at) const { return {at - glm::vec2(size_ * 0.5f), glm::vec2(size_)}; }
    UiRect Label(glm::vec2 at) const {
        return {at + labelOffset_ - glm::vec2(120.0f, 0.0f) * pixelScale_,
                glm::vec2(240.0f, 40.0f) * pixelScale_};
    }
    UiRect Backing(glm::vec2 at) const {
        const UiRect label = Label(at);
        return {
            {label.position.x + (label.size.x - backingWidth_) * 0.5f, label.position.y - 3.0f * pixelScale_},
            {backingWidth_, 38.0f * pixelScale_}};
    }
    // The arrow and the distance's backing together, with a little room around them.
    UiRect Footprint(glm::vec2 at) const {
        const UiRect both = Bounds(Arrow(at), Backing(at));
        const glm::vec2 room(4.0f * pixelScale_);
        return {both.position - room, both.size + 2.0f * room};
    }

private:
    float size_;
    glm::vec2 labelOffset_;
    float pixelScale_;
    float backingWidth_;
};

// The point that moves a mark's footprint whole onto the screen, nearest to `at`.
glm::vec2 OntoScreen(const MarkLayout& mark, glm::vec2 at, const UiRect& screen) {
    const UiRect footprint = mark.Footprint(at);
    const glm::vec2 low = screen.position - footprint.position;
    const glm::vec2 high = screen.position + screen.size - (footprint.position + footprint.size);
    return at + glm::clamp(glm::vec2(0.0f), glm::min(low, high), glm::max(low, high));
}

// An edge arrow and its distance go where they are whole on the screen and under nothing drawn over
// them: the nearest such place along the arrow's edge, or, where that edge has no room left (a stick
// below the minimap), as little in from it as will do. The arrow still points the way.
glm::vec2 ClearOf(const MarkLayout& mark, const WaypointView& view, glm::vec2 at,
                  const std::vector<UiRect>& clearOf, const UiRect& screen, float pixelScale) {
    const glm::vec2 half = screen.size * 0.5f;
    const bool sideEdge = std::abs(view.direction.x) * half.y >= std::abs(view.direction.y) * half.x;
    const glm::vec2 along = sideEdge ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
    const glm::vec2 inward = sideEdge ? glm::vec2(view.direction.x > 0.0f ? -1.0f : 1.0f, 0.0f)
                                      : glm::vec2(0.0f, view.direction.y > 0.0f ? -1.0f : 1.0f);
    auto clear = [&](glm::vec2 p) {
        const UiRect footprint = mark.Footprint(p);
        for (const UiRect& other : clearOf)
            if (Overlap(footprint, other)) return false;
        return true;
    };
    const float step = 6.0f * std::max(pixelScale, 0.25f);
    const float alongReach = glm::dot(screen.size, along);
    const float inwardReach = glm::dot(half, glm::abs(inward)) * 0.6f;
    for (float in = 0.0f; in <= inwardReach; in += 2.0f * step) {
        for (float slide = 0.0f; slide <= alongReach; slide += step) {
            for (float sign : {1.0f, -1.0f}) {
                const glm::vec2 p = OntoScreen(mark, at + inward * in + along * (sign * slide), screen);
                if (clear(p)) return p;
            }
        }
    }
    return OntoScreen(mark, at, screen);  // nowhere clear at all: at least whole on the screen
}

}  // namespace

void WaypointMarkers::Paint(const UiRect& rect, float pixelScale, float /*rotationRadians*/,
                            UiDrawList& out) const {
    CameraBrain* brain = CameraBrain::Current();
    if (!brain) return;
    const CameraPose pose = brain->OutputPose();
    RenderCamera camera;
    camera.position = pose.position;
    camera.rotation = pose.rotation;
    camera.verticalFovDegrees = pose.fieldOfView;
    camera.nearPlane = pose.nearClip;
    camera.farPlane = pose.farClip;
    const glm::vec4 color = markColor * drawColor();
    // What the edge arrows keep clear of: the shown controls and panels, and the top banner ads.
    std::vector<UiRect> clearOf;
    for (const Ref<RectTransform>& control : keepClearOf)
        if (RectTransform* shown = control.get(); shown && shown->gameObject()->activeInHierarchy())
            if (auto at = shown->ScreenRect(rect.size))
                clearOf.push_back({rect.position + at->position, at->size});
    for (AdPosition corner : {AdPosition::TopLeft, AdPosition::TopRight}) {
        const UiRect banner = SandboxAdOverlay::BannerRect(corner, AdSize::Banner(), glm::ivec2(rect.size));
        clearOf.push_back({rect.position + banner.position, banner.size});
    }
    for (WaypointIndicator* indicator : Runtime::Current().FindObjectsOfType<WaypointIndicator>()) {
        WaypointView view = indicator->Compute(camera, rect.size);
        if (!view.visible) continue;
        const std::string distance = std::to_string(static_cast<int>(std::lround(view.distance))) + " m";
        const MarkLayout mark(view, distance, pixelScale);
        glm::vec2 at = rect.position + view.screenPosition;
        if (!view.onScreen) at = ClearOf(mark, view, at, clearOf, rect, pixelScale);
        const UiRect box = mark.Arrow(at);
        if (view.onScreen) {
            out.AddImage(box, SpriteId::Ring, color);
        } else {
            // The arrow sprite points right; the view's angle is clockwise from pointing up.
            UiCommand& arrow = out.AddImage(box, SpriteId::Arrow, color);
            arrow.rotationRadians = glm::radians(view.angleDegrees - 90.0f);
        }
        // A dark backing so the distance reads over white runway lines, green hills and haze alike.
        out.AddRect(mark.Backing(at), kBacking * glm::vec4(1.0f, 1.0f, 1.0f, color.a), 19.0f * pixelScale);
        out.AddText(mark.Label(at), distance, 28.0f * pixelScale, color, TextAlign::Center,
                    TextVerticalAlign::Top)
            .fontStyle = FontStyle::Bold;
    }
}
