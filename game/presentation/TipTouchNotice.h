#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerDownHandler.h"

class GameObject;
class SceneRefs;

// On a tutorial's canvas: while a tip shows, its dimmed backdrop covers the other controls (the pause
// and camera buttons among them), so a finger put down there would do nothing without a word. This says
// why for a few seconds of real time (the tip may have frozen the game): the tip comes first.
class TipTouchNotice : public Behaviour, public IPointerDownHandler {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    Ref<GameObject> notice;
    float seconds = 2.5f;

    void OnPointerDown(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    double shownAt_ = -1.0;
};
