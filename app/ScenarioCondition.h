#pragma once
#include <string>

#include "app/ScenarioTarget.h"

// What an `expect` step, a `wait until`, a `during` or an `autopilot until` checks.
struct ScenarioCondition {
    enum class Kind {
        Shown,
        Hidden,
        Pressable,
        Text,
        Pref,
        Scene,
        Log,
        Event,
        TimeScale,
        Quit,
        Value,   // value TARGET OP NUMBER: a slider, scroll bar or fill image
        Camera,  // camera NAME: the live rig camera
        Active,  // active TARGET: the object's own flag
        Plane,   // plane altitude|speed|roll OP NUMBER
        Sound,   // sound NAME playing
        Colour,  // colour TARGET #RRGGBB
    };
    enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    Kind kind = Kind::Shown;
    bool negated = false;   // written with `not`: holds when the condition does not
    ScenarioTarget target;  // Shown, Hidden, Pressable, Text, Value, Active, Colour
    std::string name;       // Pref: the key; Scene; Event: its name; Camera; Sound: the clip; Plane: what
    std::string value;      // Text: the text; Pref: the value; Log: the text; Event: a parameter's value
    std::string parameter;  // Event: the parameter's name, empty for any event of that name
    double number = 0.0;    // TimeScale; Value and Plane: what is compared with
    Compare compare = Compare::Equal;
    int colour = 0;  // Colour: 0xRRGGBB
    // Log and Event: an exact count of matching lines or events (-1: at least one), counted from the
    // `mark` of that name when one is given.
    long long count = -1;
    std::string sinceMark;

    // As the script wrote it, for reports: "value Fuel >= 1".
    static const char* CompareWord(Compare compare);
};
