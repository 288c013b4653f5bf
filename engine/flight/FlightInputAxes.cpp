/*
 * Merges the held stick, the direct values and the named input axes into one value per axis. The
 * setters store values already limited to -1..1, and pitch(), roll() and yaw() choose the largest
 * deflection afresh on each call, so sources are never summed.
 */
#include "engine/flight/FlightInputAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/rig/CameraRigInput.h"

namespace {
float Clean(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}
// A tie keeps the first argument: stick 0.5 against direct -0.5 gives 0.5.
float Stronger(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}
}  // namespace

FlightInputAxes& FlightInputAxes::Current() {
    return Runtime::Current().Get<FlightInputAxes>();
}

void FlightInputAxes::SetStick(glm::vec2 stick) {
    stick_ = {Clean(stick.x), Clean(stick.y)};
}

void FlightInputAxes::ReleaseStick() {
    stick_ = glm::vec2(0.0f);
}

void FlightInputAxes::SetDirect(float pitch, float roll, float yaw) {
    directPitch_ = Clean(pitch);
    directRoll_ = Clean(roll);
    directYaw_ = Clean(yaw);
}

float FlightInputAxes::Named(const std::string& name) const {
    if (name.empty()) return 0.0f;
    const AxisSource* source = standard_;
    // The rig is looked up on each query, and only when no source was set; with neither, the axis
    // reads 0.
    if (!source && Runtime::HasCurrent())
        if (auto* rig = Runtime::Current().TryGet<CameraRigInput>()) source = rig->standardAxes();
    return source ? Clean(source->GetAxis(name)) : 0.0f;
}

float FlightInputAxes::pitch() const {
    float value = Stronger(Stronger(stick_.y, directPitch_), Named(pitchAxisName));
    // Inverting after the choice flips whichever source won.
    return invertPitch ? -value : value;
}

float FlightInputAxes::roll() const {
    return Stronger(Stronger(stick_.x, directRoll_), Named(rollAxisName));
}

float FlightInputAxes::yaw() const {
    return Stronger(directYaw_, Named(yawAxisName));
}

void FlightInputAxes::SceneUnloaded() {
    ReleaseStick();
    SetDirect(0.0f, 0.0f, 0.0f);
}
