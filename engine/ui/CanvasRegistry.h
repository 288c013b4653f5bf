#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Subsystem.h"

class Canvas;

// The canvases of a runtime, so laying out the interface does not have to search the whole world for
// them every frame. Canvases join when they wake and leave when destroyed.
class CanvasRegistry : public Subsystem {
public:
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // Shown, enabled canvases with no canvas above them, in drawing order: by sorting order, then by
    // hierarchy order.
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;
    size_t size() const { return canvases_.size(); }

private:
    std::vector<Canvas*> canvases_;
};
