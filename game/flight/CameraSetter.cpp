/*
 * Cycles the view by moving a winning priority between three cameras, one step per click; the
 * priorities themselves are the state, so no index is kept.
 */
#include "game/flight/CameraSetter.h"

#include "engine/core/GameObject.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "game/foundation/SoundManager.h"

namespace {

template <class T>
T* CameraOn(const Ref<GameObject>& holder) {
    return holder ? holder->GetComponent<T>() : nullptr;
}

}  // namespace

void CameraSetter::OnEnable() {
    // Enabling twice keeps one listener; a second would move the view two steps per press.
    if (!cameraButton || listener_ != 0) return;
    listener_ = cameraButton->onClick.AddListener([this] { ChangeCam(); });
}

void CameraSetter::OnDisable() {
    if (cameraButton && listener_ != 0) cameraButton->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void CameraSetter::ChangeCam() {
    SoundManager::Click();
    auto* main = CameraOn<FreeLookCamera>(mainCam);
    auto* left = CameraOn<VirtualCamera>(leftCam);
    auto* front = CameraOn<VirtualCamera>(frontCam);
    // All three must be found before a priority is touched, or a step could leave no camera
    // holding 10.
    if (!main || !left || !front) return;
    if (main->priority >= 1) {
        main->priority = 0;
        left->priority = 10;
    } else if (left->priority >= 1) {
        left->priority = 0;
        front->priority = 10;
    } else if (front->priority >= 1) {
        front->priority = 0;
        main->priority = 10;
    }
}
