/*
 * Registers a reader with the camera rig, so the panel is sampled whenever the rig asks for an
 * axis, with no per-frame update here.
 */
#include "game/controls/MobileInputFeeder.h"

#include "engine/rig/CameraRigInput.h"
#include "game/controls/UITouchPanel.h"

void MobileInputFeeder::Start() {
    // Dropped by the rig when this object goes with its scene.
    CameraRigInput::Current().SetAxisReader([this](const std::string& name) { return GetInputAxis(name); },
                                            this);
}

float MobileInputFeeder::GetInputAxis(const std::string& axisName) {
    _lookInput = _touchInput->PlayerJoystickOutputVector();
    // The sensitivity divides: an output of 6 at 3 gives 2, so larger settings turn slower.
    if (axisName == _touchXMapTo) return _lookInput.x / _touchSpeedSensitivityX;
    if (axisName == _touchYMapTo) return _lookInput.y / _touchSpeedSensitivityY;
    return CameraRigInput::Current().ReadStandardAxis(axisName);
}
