#pragma once
#include <optional>
#include <string>

// What a scenario step points at: a scene path as the F1 scene tree shows it ("MainCanvas/PausePanel",
// a leading '/' anchors it at a root), the visible text of a label or button in quotes, or a scene
// reference a component declares ("LevelCompleteFailManager.levelCompletePanel").
struct ScenarioTarget {
    enum class Kind { Path, Text, Ref };
    Kind kind = Kind::Path;
    std::string path;   // Path
    std::string text;   // Text, without the quotes
    std::string type;   // Ref: the component's type
    std::string field;  // Ref: the declared field

    // Reads one word of a script; on a bad one, says why in error.
    static std::optional<ScenarioTarget> Parse(const std::string& word, std::string* error);
    // As the script wrote it.
    std::string ToString() const;
};
