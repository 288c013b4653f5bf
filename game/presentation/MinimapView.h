#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class Minimap;
class SceneRefs;

// Draws a minimap in its rectangle: a round map with the markers' blips (pinned to the rim when far)
// and the player's plane at the centre, nose up.
class MinimapView : public Graphic {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<Minimap> map;
    glm::vec4 background{0.04f, 0.10f, 0.16f, 0.72f};
    glm::vec4 rim{0.55f, 0.80f, 1.0f, 0.85f};
    glm::vec4 planeColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Paint(const UiRect& rect, float pixelScale, float rotationRadians, UiDrawList& out) const override;
};
