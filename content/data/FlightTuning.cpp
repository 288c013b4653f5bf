/*
 * Turns a plane's "flight" object into a map of named values, and later writes that map onto a
 * FlightController. One table of names, member pointers and ranges drives both directions: Read
 * uses it to reject unknown keys and check ranges, ApplyTo to find the member that each stored
 * value belongs to. The tuning in between refers to no controller, so it can be read once and
 * applied to several.
 */
#include "content/data/FlightTuning.h"

#include "content/data/JsonField.h"
#include "engine/flight/FlightController.h"

// A row added here is at once accepted by Read and written by ApplyTo, since both loop over this
// table. The flag that ends a row says whether the key must be present.
const std::vector<FlightTuning::Field>& FlightTuning::Fields() {
    using FC = FlightController;
    static const std::vector<Field> fields = {
        {"maximumEnginePower", &FC::maximumEnginePower, 0.5f, 60.0f, true},
        {"liftCoefficient", &FC::liftCoefficient, 0.0f, 0.2f, true},
        {"dragCoefficient", &FC::dragCoefficient, 0.0001f, 0.05f, true},
        {"stallSpeed", &FC::stallSpeed, 0.0f, 80.0f, true},
        {"pitchEffect", &FC::pitchEffect, 1.0f, 360.0f, true},
        {"rollEffect", &FC::rollEffect, 1.0f, 720.0f, true},
        {"yawEffect", &FC::yawEffect, 0.0f, 360.0f, false},
        {"maximumLoad", &FC::maximumLoad, 1.0f, 10.0f, false},
        {"stallPitchRate", &FC::stallPitchRate, 0.0f, 180.0f, false},
        {"maxSpeed", &FC::maxSpeed, 5.0f, 400.0f, false},
        {"aerodynamicEffect", &FC::aerodynamicEffect, 0.0f, 20.0f, false},
        {"maxTurnRate", &FC::maxTurnRate, 1.0f, 360.0f, false},
        {"autoRollLevel", &FC::autoRollLevel, 0.0f, 10.0f, false},
        {"autoPitchLevel", &FC::autoPitchLevel, 0.0f, 10.0f, false},
        {"angularResponse", &FC::angularResponse, 0.1f, 50.0f, false},
        {"maxBankAngle", &FC::maxBankAngle, 5.0f, 85.0f, false},
        {"maxClimbAngle", &FC::maxClimbAngle, 5.0f, 80.0f, false},
        {"maxDiveAngle", &FC::maxDiveAngle, 5.0f, 80.0f, false},
        {"attitudeResponse", &FC::attitudeResponse, 0.2f, 20.0f, false},
        {"bankTurnRate", &FC::bankTurnRate, 1.0f, 360.0f, false},
        {"wheelHeight", &FC::wheelHeight, 0.1f, 10.0f, false},
        {"suspensionStiffness", &FC::suspensionStiffness, 1.0f, 5000.0f, false},
        {"suspensionDamping", &FC::suspensionDamping, 0.0f, 500.0f, false},
        {"groundFriction", &FC::groundFriction, 0.0f, 20.0f, false},
        {"brakePower", &FC::brakePower, 0.0f, 50.0f, false},
        {"groundSteering", &FC::groundSteering, 0.0f, 180.0f, false},
        {"rotationSpeed", &FC::rotationSpeed, 0.0f, 100.0f, false},
        {"hoverThrottle", &FC::hoverThrottle, 0.05f, 0.95f, false},
        {"helicopterTurnRate", &FC::helicopterTurnRate, 1.0f, 360.0f, false},
        {"helicopterTilt", &FC::helicopterTilt, 0.0f, 60.0f, false},
        {"climbRate", &FC::climbRate, 0.1f, 100.0f, false},
        {"verticalDamping", &FC::verticalDamping, 0.0f, 20.0f, false},
        {"hoverDamping", &FC::hoverDamping, 0.0f, 20.0f, false},
        {"turbulenceIntensity", &FC::turbulenceIntensity, 0.0f, 30.0f, false},
        {"turbulenceSpeed", &FC::turbulenceSpeed, 0.0f, 30.0f, false},
    };
    return fields;
}

FlightTuning FlightTuning::Read(const JsonField& flight) {
    FlightTuning tuning;
    // Unknown keys are rejected before any table value is read; otherwise a misspelt optional key
    // would just leave the controller's default in place. The two keys skipped here have no row in
    // the table.
    for (const auto& [key, value] : flight.Members()) {
        if (key == "mass" || key == "isHelicopter") continue;
        bool known = false;
        for (const Field& field : Fields())
            known = known || key == field.name;
        if (!known) value.Fail("unknown key \"" + key + "\"");
    }
    tuning.mass = flight["mass"].Number(1.0f, 1000000.0f);
    tuning.isHelicopter = flight["isHelicopter"].Bool();
    for (const Field& field : Fields()) {
        JsonField value = flight[field.name];
        // Number also runs for a required field that is absent, because that call throws the
        // missing-key error. Data without stallSpeed therefore fails, while data without maxSpeed
        // simply gets no entry in the map.
        if (field.required || value.present()) tuning.values[field.name] = value.Number(field.min, field.max);
    }
    return tuning;
}

void FlightTuning::ApplyTo(FlightController& controller) const {
    controller.isHelicopter = isHelicopter;
    // Fields without an entry are left untouched, not reset, so the controller keeps whatever it
    // held before.
    for (const Field& field : Fields()) {
        auto it = values.find(field.name);
        if (it != values.end()) controller.*field.member = it->second;
    }
}
