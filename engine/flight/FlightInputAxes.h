#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/rig/AxisSource.h"

// Where the pilot's stick ends up: the on-screen joystick, keys, or anything else sets pitch, roll and
// yaw here (each -1..1), and a FlightController with useFlightInputAxes reads them each physics step.
// Of the sources, the one further from centre wins per axis, so the keyboard and the joystick never
// fight. Besides the setters it reads the standard input's named axes ("Vertical" pitches, "Horizontal"
// rolls), so the arrow keys fly the plane without wiring. One per runtime.
class FlightInputAxes : public Subsystem {
public:
    static FlightInputAxes& Current();

    // The on-screen joystick: x rolls (right is positive), y pitches (up raises the nose). Held until
    // released, like a finger on the stick.
    void SetStick(glm::vec2 stick);
    void ReleaseStick();
    glm::vec2 stick() const { return stick_; }
    // A direct feed (keyboard mapping, autopilot, test). Held until set again.
    void SetDirect(float pitch, float roll, float yaw);

    // Standard input axes read on every query; an empty name is not read.
    std::string pitchAxisName = "Vertical";
    std::string rollAxisName = "Horizontal";
    std::string yawAxisName;
    bool invertPitch = false;  // "push to climb" pilots
    // The input system asked for those axes; null uses the camera rig's standard axes when there are any.
    void SetStandardAxes(const AxisSource* source) { standard_ = source; }

    float pitch() const;
    float roll() const;
    float yaw() const;

    // A new scene starts with the stick centred.
    void SceneUnloaded() override;

private:
    float Named(const std::string& name) const;

    glm::vec2 stick_{0.0f};
    float directPitch_ = 0.0f, directRoll_ = 0.0f, directYaw_ = 0.0f;
    const AxisSource* standard_ = nullptr;
};
