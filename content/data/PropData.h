#pragma once
#include <string>

#include "content/data/Pose.h"

class JsonField;

// A model placed in the world for a mission or a cut-scene: {"model": "FuelTruck", "position": [...],
// "rotation": [...]}. The model is a ModelCatalog mesh name.
struct PropData {
    std::string model;
    Pose pose;

    static PropData Read(const JsonField& field);
};
