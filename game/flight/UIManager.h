#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class SceneRefs;
class Text;

// The flight HUD's updater on the map canvas: altitude, speed and roll readouts and the plane's name.
// The level enables it when the flight begins.
class UIManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static inline Ref<UIManager> instance;
    Ref<Text> altitudeText, groundText, speedText, pitchText;
    Ref<Text> planeName;
    float altitude = 0.0f, speed = 0.0f, pitch = 0.0f;  // the last values shown, whole numbers
    Ref<GameObject> coinCollect;                        // shown when a coin is taken
    Ref<GameObject> dashBoard;                          // hidden when the end cut-scene begins
    std::vector<std::string> planeNames;                // display name per plane index
    int player = 0;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;
};
