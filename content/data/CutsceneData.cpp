/*
 * Reads a cut-scene by handing its camera and each prop to their own readers; props keep file
 * order, and the list and caption stay empty when their keys are absent.
 */
#include "content/data/CutsceneData.h"

#include "content/data/JsonField.h"

CutsceneData CutsceneData::Read(const JsonField& field) {
    field.ExpectKeys({"camera", "props", "caption"});
    CutsceneData cutscene;
    cutscene.camera = CameraShot::Read(field["camera"]);
    if (field.Has("props"))
        for (const JsonField& prop : field["props"].Elements())
            cutscene.props.push_back(PropData::Read(prop));
    if (field.Has("caption")) cutscene.caption = field["caption"].String();
    return cutscene;
}
