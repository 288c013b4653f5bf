/*
 * Small factories that assemble game objects from a parent, some data and the components they
 * need. They stack on one another: Empty creates the object and can hide it, Posed and MeshObject
 * add a pose or a mesh, and Prop and PlaneModel build on MeshObject. ShotCamera pairs a virtual
 * camera with a focus object and can add its own rendering camera through Eye.
 */
#include "content/scenes/SceneObjects.h"

#include "content/models/ModelCatalog.h"
#include "content/models/ModelParts.h"
#include "content/scenes/BorrowedMesh.h"
#include "engine/core/GameObject.h"
#include "engine/effects/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/tween/Tween.h"

GameObject* SceneObjects::Empty(const std::string& name, GameObject* parent, bool shown) {
    GameObject* object = GameObject::Create(name, parent);
    // Hidden before it is handed back, so components a caller adds later join an object that is
    // already inactive.
    if (!shown) object->SetActive(false);
    return object;
}

GameObject* SceneObjects::Posed(const std::string& name, GameObject* parent, const Pose& pose, bool shown) {
    GameObject* object = Empty(name, parent, shown);
    object->transform.localPosition = pose.position;
    object->transform.localRotation = Transform::Euler(pose.rotation);
    return object;
}

GameObject* SceneObjects::MeshObject(const std::string& name, GameObject* parent, const Mesh& mesh) {
    GameObject* object = Empty(name, parent);
    // The renderer only borrows the mesh, so the caller's mesh must outlive the object; a
    // temporary would not do.
    object->AddComponent<MeshRenderer>()->mesh = BorrowedMesh(mesh);
    return object;
}

GameObject* SceneObjects::Prop(GameObject* parent, const PropData& prop) {
    GameObject* object = MeshObject(prop.model, parent, ModelCatalog::Shared().Get(prop.model));
    object->transform.localPosition = prop.pose.position;
    object->transform.localRotation = Transform::Euler(prop.pose.rotation);
    return object;
}

GameObject* SceneObjects::PlaneModel(GameObject* parent, const ModelParts& parts,
                                     std::vector<Animator*>* spinners) {
    GameObject* model = MeshObject("Model", parent, parts.body);
    for (const SpinningPart& part : parts.spinning) {
        GameObject* pivot = MeshObject(part.name, model, part.mesh);
        // Each part hangs from the body at its own pivot, so it turns about that point and follows
        // the plane.
        pivot->transform.localPosition = part.pivot;
        auto* spin = pivot->AddComponent<Animator>();
        spin->motion = AnimatorMotion::Spin;
        spin->spinAxis = part.axis;
        // Converts turns to degrees: 2 revolutions a second become 720 degrees a second.
        spin->degreesPerSecond = part.revolutionsPerSecond * 360.0f;
        // The list is appended to and not cleared; it may be null when the caller has no use for
        // the spinners.
        if (spinners) spinners->push_back(spin);
    }
    return model;
}

GameObject* SceneObjects::Eye(const std::string& name, GameObject* parent) {
    GameObject* eye = Empty(name, parent);
    auto* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 6000.0f;
    // A blend time of zero makes a change of shot a straight cut.
    eye->AddComponent<CameraBrain>()->blendTime = 0.0f;
    return eye;
}

VirtualCamera* SceneObjects::ShotCamera(const std::string& name, GameObject* parent, const CameraShot& shot,
                                        int priority, bool ownEye) {
    GameObject* holder = Empty(name, parent);
    GameObject* object = Empty("Camera", holder);
    object->transform.localPosition = shot.position;
    // The position has to be set before aiming, since the direction runs from there to the look-at
    // point.
    object->transform.LookAt(shot.lookAt);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->priority = priority;
    camera->fieldOfView = shot.fieldOfView;
    // The focus hangs from the holder and not from the camera, so it stays put while the camera
    // moves.
    GameObject* focus = Empty("Focus", holder);
    focus->transform.localPosition = shot.lookAt;
    camera->lookAt = focus;
    if (shot.moveTo) {
        auto* move = object->AddComponent<Tween>();
        move->id = "CameraMove";
        move->kind = TweenKind::Position;
        // The start is given outright and the tween restarts on enable, so each showing replays
        // the move from the shot's first position.
        move->startFromCurrent = false;
        move->from = glm::vec4(shot.position, 0.0f);
        move->to = glm::vec4(*shot.moveTo, 0.0f);
        move->duration = shot.moveSeconds;
        move->ease = Ease::InOutSine;
        move->restartOnEnable = true;
    }
    if (ownEye) Eye("Eye", holder);
    return camera;
}
