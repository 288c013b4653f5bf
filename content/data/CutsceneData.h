#pragma once
#include <string>
#include <vector>

#include "content/data/CameraShot.h"
#include "content/data/PropData.h"

class JsonField;

// A cut-scene: the camera that frames it, the props shown with it and a caption (a text id of
// texts.json) shown over it. {"camera": {...}, "props": [{...}, ...], "caption": "cutscene.refuel"}
struct CutsceneData {
    CameraShot camera;
    std::vector<PropData> props;
    std::string caption;

    static CutsceneData Read(const JsonField& field);
};
