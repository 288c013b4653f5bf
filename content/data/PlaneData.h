#pragma once
#include <string>

#include "content/data/FlightTuning.h"
#include "content/models/PlaneColors.h"
#include "game/foundation/planeTypes.h"

// One plane of the hangar, as planes.json describes it. Its index in the file is its plane index in
// every scene and in the stored settings.
struct PlaneData {
    std::string name;  // the HUD's and the menu's display name
    planeTypes type = planeTypes::Racer;
    int price = 0;  // coins

    // The menu's three bars, 0 to 100.
    struct Stats {
        int speed = 0;
        int handling = 0;
        int power = 0;
    } stats;

    FlightTuning flight;

    // A ModelCatalog plane look and its paint.
    std::string model;
    PlaneColors colors;

    // The chase camera: the field of view the plane needs (0 keeps the camera's own: `planeRequiredFOV`)
    // and how far behind and above the plane the camera rides.
    struct Camera {
        float fieldOfView = 0.0f;
        float distance = 18.0f;
        float height = 4.0f;
    } camera;
};
