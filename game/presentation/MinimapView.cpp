/*
 * Paints from back to front: disc, ring, blips, then the plane, each tint multiplied by the
 * graphic's draw colour. The map takes the shorter side of its rectangle, so it stays round, and
 * without a map only the blips and the plane's turning are left out.
 */
#include "game/presentation/MinimapView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/nav/Minimap.h"
#include "engine/nav/MinimapMarker.h"

void MinimapView::Paint(const UiRect& rect, float pixelScale, float /*rotationRadians*/,
                        UiDrawList& out) const {
    const float side = std::min(rect.size.x, rect.size.y);
    const glm::vec2 centre = rect.Center();
    const UiRect disc{centre - glm::vec2(side * 0.5f), glm::vec2(side)};
    out.AddImage(disc, SpriteId::Circle, background * drawColor());
    out.AddImage(disc, SpriteId::Ring, rim * drawColor());
    // On a 200-pixel side this is 86, so a blip at map distance 1 sits inside the disc's edge.
    const float radius = side * 0.5f * 0.86f;
    const float blip = 26.0f * pixelScale;
    if (map) {
        for (const MinimapBlip& b : map->Blips()) {
            // The map's top is the screen's top: screen y grows downwards.
            glm::vec2 at = centre + glm::vec2(b.mapPosition.x, -b.mapPosition.y) * radius;
            // An icon name that matches no sprite falls back to a circle.
            SpriteId sprite = SpriteFromName(b.marker->icon).value_or(SpriteId::Circle);
            float size = b.clamped ? blip * 0.8f : blip;
            out.AddImage({at - glm::vec2(size * 0.5f), glm::vec2(size)}, sprite,
                         b.marker->color * drawColor());
        }
    }
    const float plane = 44.0f * pixelScale;
    UiCommand& arrow = out.AddImage({centre - glm::vec2(plane * 0.5f), glm::vec2(plane)}, SpriteId::Plane,
                                    planeColor * drawColor());
    // The arrow turns only when the map does not rotate with its target; otherwise it stays nose
    // up.
    if (map && !map->rotateWithTarget) arrow.rotationRadians = glm::radians(map->TargetHeadingDegrees());
}

void MinimapView::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("map", map);
}
