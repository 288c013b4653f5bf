#pragma once
#include <string>

#include "app/ScenarioTarget.h"

// What an `expect` step, or a `wait until`, checks.
struct ScenarioCondition {
    enum class Kind { Shown, Hidden, Pressable, Text, Pref, Scene, Log, Event, TimeScale, Quit };
    Kind kind = Kind::Shown;
    ScenarioTarget target;  // Shown, Hidden, Pressable, Text
    std::string name;       // Pref: the key; Scene; Event: its name
    std::string value;      // Text: the text; Pref: the value; Log: the text; Event: a parameter's value
    std::string parameter;  // Event: the parameter's name, empty for any event of that name
    double number = 0.0;    // TimeScale
};
