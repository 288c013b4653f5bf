#pragma once
#include <vector>

#include "content/data/CameraShot.h"
#include "content/data/PropData.h"

class JsonField;

// A cut-scene: the camera that frames it and the props shown with it.
// {"camera": {...}, "props": [{...}, ...]}
struct CutsceneData {
    CameraShot camera;
    std::vector<PropData> props;

    static CutsceneData Read(const JsonField& field);
};
