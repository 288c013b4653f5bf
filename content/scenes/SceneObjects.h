#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/data/CameraShot.h"
#include "content/data/Pose.h"
#include "content/data/PropData.h"

class Animator;
class GameObject;
class VirtualCamera;
struct Mesh;
struct ModelParts;

// The world objects the game scene is made of, built the same way everywhere: models from the
// catalogue, posed objects, and cut-scene cameras.
class SceneObjects {
public:
    static GameObject* Empty(const std::string& name, GameObject* parent, bool shown = true);
    static GameObject* Posed(const std::string& name, GameObject* parent, const Pose& pose,
                             bool shown = true);
    // An object drawing a mesh the catalogue (or a static builder) keeps for the whole run.
    static GameObject* MeshObject(const std::string& name, GameObject* parent, const Mesh& mesh);
    static GameObject* Prop(GameObject* parent, const PropData& prop);
    // A plane's body with its propellers or rotors turning on child objects; the spinners are
    // returned so a scripted explosion can stop them.
    static GameObject* PlaneModel(GameObject* parent, const ModelParts& parts,
                                  std::vector<Animator*>* spinners);
    // A camera of the rig standing at the shot's position and aiming at its look-at point (a child
    // "Focus" object), easing to `moveTo` while shown when the shot has one. With `ownEye` it carries its
    // own rendering camera, for cut-scenes that play while the main camera is hidden.
    static VirtualCamera* ShotCamera(const std::string& name, GameObject* parent, const CameraShot& shot,
                                     int priority, bool ownEye);
    // A rendering camera that makes the rig's highest-priority camera its view.
    static GameObject* Eye(const std::string& name, GameObject* parent);
};
