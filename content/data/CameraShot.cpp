/*
 * Turns one JSON camera object into a CameraShot, checking keys, ranges and combinations of fields
 * as it goes.
 */
#include "content/data/CameraShot.h"

#include "content/data/JsonField.h"
#include "content/data/Pose.h"

CameraShot CameraShot::Read(const JsonField& field, bool tourShot) {
    // fingerTurn is a known key for tour shots only; other cameras are held to the shorter list.
    if (tourShot)
        field.ExpectKeys({"position", "lookAt", "fieldOfView", "moveTo", "moveSeconds", "fingerTurn"});
    else
        field.ExpectKeys({"position", "lookAt", "fieldOfView", "moveTo", "moveSeconds"});
    CameraShot shot;
    shot.position = field["position"].Vec3(-Pose::kWorldLimit, Pose::kWorldLimit);
    shot.lookAt = field["lookAt"].Vec3(-Pose::kWorldLimit, Pose::kWorldLimit);
    // Equal points give no viewing direction. The comparison is exact, so points a small distance
    // apart pass.
    if (shot.position == shot.lookAt)
        field["lookAt"].Fail("the camera cannot look at the point it stands on");
    shot.fieldOfView = field["fieldOfView"].NumberOr(shot.fieldOfView, 5.0f, 120.0f);
    if (field.Has("moveTo")) {
        shot.moveTo = field["moveTo"].Vec3(-Pose::kWorldLimit, Pose::kWorldLimit);
        // No default is offered, so a move carries a time of at least 0.1 s; without a move it
        // stays 0.
        shot.moveSeconds = field["moveSeconds"].Number(0.1f, 120.0f);
    } else if (field.Has("moveSeconds")) {
        field["moveTo"].Fail("missing, expected an array of 3 numbers (moveSeconds moves the camera there)");
    }
    if (tourShot) {
        shot.fingerTurn = field["fingerTurn"].BoolOr(false);
        if (shot.fingerTurn && shot.moveTo)
            field["moveTo"].Fail("a finger-turned camera stays where it stands (drop moveTo or fingerTurn)");
    }
    return shot;
}
