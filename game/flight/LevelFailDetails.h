#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flight/FailCause.h"

class Camera;
class GameObject;
class SceneRefs;
class Text;

// Beside the fail panel, on its canvas: when the panel shows, it says why the flight was lost and what
// this flight earned (not the balance), and brings the world back on screen behind it, seen from where
// the camera last was.
class LevelFailDetails : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<GameObject> failPanel;
    Ref<Text> reasonText;
    Ref<Text> earnedText;
    Ref<Camera> worldCamera;                   // the rendering camera, switched off with the plane
    std::map<FailCause, std::string> reasons;  // what the panel says for each cause

    void Start() override;
    void LateUpdate() override;

private:
    void Fill();
    int cashAtStart_ = 0;
    bool shown_ = false;
};
