/*
 * Reads a placed model, checking its name against the catalogue's meshes before reading where it
 * stands.
 */
#include "content/data/PropData.h"

#include "content/data/JsonField.h"
#include "content/models/ModelCatalog.h"

PropData PropData::Read(const JsonField& field) {
    field.ExpectKeys({"model", "position", "rotation"});
    PropData prop;
    prop.model = field["model"].String();
    if (!ModelCatalog::HasMesh(prop.model)) {
        std::string names;
        for (const std::string& name : ModelCatalog::MeshNames())
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        field["model"].Fail("expected a model, one of " + names + ", got " + field["model"].Describe());
    }
    // The pose is filled key by key because position and rotation sit beside "model" in one
    // object, a key Pose::Read would reject.
    prop.pose.position = field["position"].Vec3(-Pose::kWorldLimit, Pose::kWorldLimit);
    if (field.Has("rotation")) prop.pose.rotation = field["rotation"].Vec3(-360.0f, 360.0f);
    return prop;
}
