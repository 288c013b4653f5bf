/*
 * Reads a position and an optional rotation, holding the position inside the world.
 */
#include "content/data/Pose.h"

#include "content/data/JsonField.h"

Pose Pose::Read(const JsonField& field) {
    field.ExpectKeys({"position", "rotation"});
    Pose pose;
    pose.position = field["position"].Vec3(-kWorldLimit, kWorldLimit);
    // A height of 2500 passes the 3000 m limit above but fails here.
    if (pose.position.y > kHeightLimit) field["position"].Fail("expected a height of at most 2000 m");
    if (field.Has("rotation")) pose.rotation = field["rotation"].Vec3(-360.0f, 360.0f);
    return pose;
}
