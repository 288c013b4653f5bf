/*
 * Paint builds a camera from the live pose, gathers the screen rectangles of the active controls,
 * then draws a mark, a backing and a distance for each visible indicator. Edge arrows are first
 * moved up off the controls and down off the banner places, and the mark and label are both laid
 * out from the moved point.
 */
#include "game/presentation/WaypointMarkers.h"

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

// Rectangles that only touch do not overlap, which lets Paint set an arrow exactly against a
// control's edge and count it as clear.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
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
    std::vector<UiRect> controls;
    // Inactive controls take no room. ScreenRect is asked with this graphic's size, so its
    // position is added to bring the result into the space the markers are drawn in.
    for (const Ref<RectTransform>& control : keepClearOf)
        if (RectTransform* shown = control.get(); shown && shown->gameObject()->activeInHierarchy())
            if (auto at = shown->ScreenRect(rect.size))
                controls.push_back({rect.position + at->position, at->size});
    for (WaypointIndicator* indicator : Runtime::Current().FindObjectsOfType<WaypointIndicator>()) {
        WaypointView view = indicator->Compute(camera, rect.size);
        if (!view.visible) continue;
        glm::vec2 at = rect.position + view.screenPosition;
        const float size = (view.onScreen ? 64.0f : 72.0f) * pixelScale;
        // The arrow and its distance, below or beside it, take about two arrows each way.
        for (size_t pass = 0; !view.onScreen && pass < controls.size(); ++pass)
            for (const UiRect& control : controls)
                if (Overlap({at - glm::vec2(size), glm::vec2(2.0f * size)}, control))
                    at.y = control.position.y - size;
        // Done after the controls, so the banner has the last word on height: with its lower edge
        // at 90 and size 72, the centre goes to 162.
        for (AdPosition corner : {AdPosition::TopLeft, AdPosition::TopRight}) {
            const UiRect banner =
                SandboxAdOverlay::BannerRect(corner, AdSize::Banner(), glm::ivec2(rect.size));
            if (!view.onScreen && Overlap({at - glm::vec2(size), glm::vec2(2.0f * size)}, banner))
                at.y = banner.position.y + banner.size.y + size;
        }
        const UiRect box{at - glm::vec2(size * 0.5f), glm::vec2(size)};
        if (view.onScreen) {
            out.AddImage(box, SpriteId::Ring, color);
        } else {
            // The arrow sprite points right; the view's angle is clockwise from pointing up.
            UiCommand& arrow = out.AddImage(box, SpriteId::Arrow, color);
            // An angle of 90 points right and needs no turn; 0 points up and turns the sprite back
            // a quarter.
            arrow.rotationRadians = glm::radians(view.angleDegrees - 90.0f);
        }
        const std::string distance = std::to_string(static_cast<int>(std::lround(view.distance))) + " m";
        // The ring reaches half its size down, so 0.55 starts the label just under it. An arrow's
        // label goes the opposite way from where it points, inward from the edge.
        const glm::vec2 below = view.onScreen ? glm::vec2(0.0f, size * 0.55f) : -view.direction * size;
        UiRect label{at + below - glm::vec2(120.0f, 0.0f) * pixelScale,
                     glm::vec2(240.0f, 40.0f) * pixelScale};
        // A dark backing so the distance reads over white runway lines, green hills and haze alike.
        const float width = (static_cast<float>(distance.size()) * 17.0f + 26.0f) * pixelScale;
        // The width is estimated from the character count: "350 m" gives 5 * 17 + 26 = 111 at a
        // pixel scale of 1, centred in the 240 wide label. Multiplying by the mark's alpha makes
        // the backing fade along with it.
        out.AddRect({{label.position.x + (label.size.x - width) * 0.5f, label.position.y - 3.0f * pixelScale},
                     {width, 38.0f * pixelScale}},
                    kBacking * glm::vec4(1.0f, 1.0f, 1.0f, color.a), 19.0f * pixelScale);
        out.AddText(label, distance, 28.0f * pixelScale, color, TextAlign::Center, TextVerticalAlign::Top)
            .fontStyle = FontStyle::Bold;
    }
}
