#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/render/UiDrawList.h"

class Runtime;

// Developer aids drawn over the game: F3 toggles a frame-time readout with a graph of the last two
// seconds of frames, F1 a tree of the live (shown) objects of the scene with their components; a second
// F1 adds the scene references each component declares, a third hides the tree.
class DevOverlay : public Subsystem {
public:
    bool showFrameTimes = false;
    bool showSceneTree = false;
    bool showSceneRefs = false;  // with the tree

    void LateFrame() override;
    // Adds the overlay's commands for a viewport of that many pixels (nothing while both are off).
    void Paint(UiDrawList& out, glm::ivec2 viewport) const;

    // The lines of the scene tree: "  name  [Component, ...]", indented by depth, shown objects only,
    // with refs each followed by the scene references its components declare ("    .speedBar ->
    // ThrottleLever").
    static std::vector<std::string> SceneTreeLines(Runtime& runtime, int maxDepth, size_t maxLines,
                                                   bool withRefs = false);
    // Where the frame-time readout is drawn on a viewport of that many pixels.
    static UiRect FrameTimesPanel(glm::ivec2 viewport);

private:
    static float PixelScale(glm::ivec2 viewport);
    void PaintFrameTimes(UiDrawList& out, glm::ivec2 viewport, float scale) const;
    void PaintSceneTree(UiDrawList& out, glm::ivec2 viewport, float scale) const;

    static constexpr size_t kHistory = 120;
    std::array<float, kHistory> frameMs_{};
    size_t next_ = 0;
    size_t count_ = 0;
};
