#pragma once
#include "game/foundation/planeTypes.h"

class JsonField;

// Plane types as the data writes them: "Racer", "PrivateJet", ... "Normal".
class PlaneTypeNames {
public:
    static planeTypes Read(const JsonField& field);
};
