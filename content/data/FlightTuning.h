#pragma once
#include <map>
#include <string>
#include <vector>

class FlightController;
class JsonField;

// How one plane flies: the FlightController fields its data sets, by their names in the controller,
// plus the weight of its rigid body. Fields the data leaves out keep the controller's defaults.
struct FlightTuning {
    float mass = 1000.0f;
    bool isHelicopter = false;
    std::map<std::string, float> values;  // FlightController field name -> value

    void ApplyTo(FlightController& controller) const;

    // Reads a plane's "flight" object; the handling that every plane must state is required.
    static FlightTuning Read(const JsonField& flight);

    // A tunable field: its name in the data and the controller, and the values that make sense.
    struct Field {
        const char* name;
        float FlightController::*member;
        float min;
        float max;
        bool required;
    };
    static const std::vector<Field>& Fields();
};
