/*
 * Records the length of each frame in a ring buffer and draws two optional panels into the
 * interface's draw list. LateFrame handles the keys and stores the sample whether or not a panel
 * is up, so the graph has its history when it is first shown. Paint only reads that state. The
 * scene tree keeps nothing between frames: its lines are built anew from the running scene at each
 * paint.
 */
#include "game/presentation/DevOverlay.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/InputSystem.h"

void DevOverlay::LateFrame() {
    if (Runtime::HasCurrent()) {
        if (auto* input = Runtime::Current().TryGet<InputSystem>()) {
            if (input->GetKeyDown("F3")) showFrameTimes = !showFrameTimes;
            if (input->GetKeyDown("F1")) {
                // Off, the tree, the tree with references, off.
                if (!showSceneTree) {
                    showSceneTree = true;
                } else if (!showSceneRefs) {
                    showSceneRefs = true;
                } else {
                    showSceneTree = showSceneRefs = false;
                }
            }
        }
    }
    // Unscaled, so slowing or pausing game time does not distort the measured frame.
    frameMs_[next_] = Time::unscaledDeltaTime * 1000.0f;
    // next_ is the slot to write next. Once count_ has reached kHistory it is also the oldest
    // sample, the one the coming frame overwrites.
    next_ = (next_ + 1) % kHistory;
    count_ = std::min(count_ + 1, kHistory);
}

std::vector<std::string> DevOverlay::SceneTreeLines(Runtime& runtime, int maxDepth, size_t maxLines,
                                                    bool withRefs) {
    std::vector<std::string> lines;
    size_t hidden = 0;
    // Depth first, a parent before its children, so the indent alone shows what belongs to what.
    // An inactive object ends its branch, as nothing below it can be shown.
    std::function<void(GameObject*, int)> walk = [&](GameObject* object, int depth) {
        if (!object->activeInHierarchy()) return;
        if (lines.size() >= maxLines) {
            ++hidden;
            return;
        }
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += object->name;
        std::string components;
        for (const auto& c : object->components()) {
            // Dereferenced, so typeid gives the component's concrete class rather than its base.
            std::string type = ReadableTypeName(typeid(*c));
            components += (components.empty() ? "" : ", ") + type;
        }
        if (!components.empty()) line += "  [" + components + "]";
        // At the depth limit the children are counted instead of walked: with maxDepth 3, an
        // object at depth 3 with four children ends in "+4 below".
        if (depth >= maxDepth && object->childCount() > 0)
            line += "  +" + std::to_string(object->childCount()) + " below";
        lines.push_back(line);
        // The scene references its components declare, one line each: "  .speedBar -> ThrottleLever".
        for (const auto& c : object->components()) {
            if (!withRefs) break;
            SceneRefs refs;
            c->DeclareSceneRefs(refs);
            for (const SceneRefs::Entry& e : refs.entries()) {
                // References use up the same maxLines as objects, and those that no longer fit are
                // dropped without entering the hidden count.
                if (lines.size() >= maxLines) break;
                lines.push_back(std::string(static_cast<size_t>(depth) * 2 + 4, ' ') + "." + e.field +
                                " -> " + (e.target ? e.target->name : "(empty)"));
            }
        }
        if (depth < maxDepth)
            for (GameObject* child : object->Children())
                walk(child, depth + 1);
    };
    for (GameObject* root : runtime.Roots())
        walk(root, 0);
    // Comes on top of maxLines, so the result can be one line longer than asked.
    if (hidden > 0) lines.push_back("... " + std::to_string(hidden) + " more shown objects");
    return lines;
}

void DevOverlay::Paint(UiDrawList& out, glm::ivec2 viewport) const {
    const float scale = PixelScale(viewport);
    if (showFrameTimes) PaintFrameTimes(out, viewport, scale);
    if (showSceneTree) PaintSceneTree(out, viewport, scale);
}

UiRect DevOverlay::FrameTimesPanel(glm::ivec2 viewport) {
    // In the middle, above the bottom row of controls (the speed buttons in flight, PLAY in the hangar):
    // the corners and the top belong to the banners, the flight's readouts and the menu's buttons.
    const float scale = PixelScale(viewport);
    // At 1920 by 1080 the scale is 1 and the panel starts at x 750, y 680.
    const glm::vec2 size = glm::vec2(420.0f, 150.0f) * scale;
    return {glm::vec2((static_cast<float>(viewport.x) - size.x) * 0.5f,
                      static_cast<float>(viewport.y) - 250.0f * scale - size.y),
            size};
}

float DevOverlay::PixelScale(glm::ivec2 viewport) {
    // Sizes are written for a screen 1080 pixels high: 720 gives about 0.67, and from 540 down the
    // scale stays at 0.5.
    return std::max(0.5f, static_cast<float>(viewport.y) / 1080.0f);
}

void DevOverlay::PaintFrameTimes(UiDrawList& out, glm::ivec2 viewport, float scale) const {
    float total = 0.0f, worst = 0.0f;
    for (size_t i = 0; i < count_; ++i) {
        total += frameMs_[i];
        worst = std::max(worst, frameMs_[i]);
    }
    // The rate shown comes from this mean, so 20 ms reads as 50 fps; with no samples both stay at
    // 0.
    const float mean = count_ ? total / static_cast<float>(count_) : 0.0f;
    const UiRect panel = FrameTimesPanel(viewport);
    out.AddRect(panel, {0.0f, 0.0f, 0.0f, 0.7f}, 10.0f * scale);
    char text[96];
    std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  worst %.1f ms", mean,
                  mean > 0.0f ? 1000.0f / mean : 0.0f, worst);
    out.AddText({panel.position + glm::vec2(14.0f) * scale, glm::vec2(400.0f, 30.0f) * scale}, text,
                22.0f * scale, {0.6f, 1.0f, 0.6f, 1.0f});
    // The last two seconds of frames, oldest on the left; the line marks 60 fps.
    const glm::vec2 origin = panel.position + glm::vec2(14.0f, 140.0f) * scale;
    const float barWidth = 392.0f * scale / static_cast<float>(kHistory);
    const float msHeight = 2.4f * scale;
    for (size_t i = 0; i < count_; ++i) {
        // Walks from the oldest sample to the newest. Adding kHistory before subtracting keeps the
        // unsigned index from wrapping. With next_ at 5, five samples start at slot 0, while a
        // full buffer starts at slot 5.
        float ms = frameMs_[(next_ + kHistory - count_ + i) % kHistory];
        // The cap of 40 ms makes the tallest bar 96 units. Rising from the baseline at 140 it ends
        // at 44, where the text box above (from 14, 30 high) ends too.
        float h = std::min(ms, 40.0f) * msHeight;
        // The limits lie just over two frames and one frame at 60 fps, so a frame that is on time
        // stays green.
        glm::vec4 color = ms > 33.4f   ? glm::vec4(1.0f, 0.3f, 0.2f, 1.0f)
                          : ms > 16.8f ? glm::vec4(1.0f, 0.8f, 0.2f, 1.0f)
                                       : glm::vec4(0.4f, 0.9f, 0.4f, 1.0f);
        out.AddRect({{origin.x + barWidth * static_cast<float>(i), origin.y - h}, {barWidth * 0.8f, h}},
                    color);
    }
    out.AddRect({{origin.x, origin.y - 16.7f * msHeight}, {392.0f * scale, 1.5f * scale}},
                {1.0f, 1.0f, 1.0f, 0.6f});
}

void DevOverlay::PaintSceneTree(UiDrawList& out, glm::ivec2 viewport, float scale) const {
    if (!Runtime::HasCurrent()) return;
    const float lineHeight = 20.0f * scale;
    // At 1080 pixels high this allows 42 lines. The floor of one also keeps a negative number out
    // of the cast to an unsigned type.
    const size_t maxLines =
        static_cast<size_t>(std::max(1.0f, (static_cast<float>(viewport.y) - 240.0f * scale) / lineHeight));
    std::vector<std::string> lines = SceneTreeLines(Runtime::Current(), 3, maxLines, showSceneRefs);
    const UiRect panel{glm::vec2(20.0f, 190.0f) * scale,
                       {std::min(static_cast<float>(viewport.x) - 40.0f * scale, 1100.0f * scale),
                        lineHeight * static_cast<float>(lines.size()) + 20.0f * scale}};
    out.AddRect(panel, {0.0f, 0.0f, 0.0f, 0.72f}, 10.0f * scale);
    for (size_t i = 0; i < lines.size(); ++i)
        out.AddText({{panel.position.x + 12.0f * scale, panel.position.y + 10.0f * scale + lineHeight * i},
                     {panel.size.x - 24.0f * scale, lineHeight}},
                    lines[i], 16.0f * scale, {0.85f, 0.92f, 1.0f, 1.0f});
}
