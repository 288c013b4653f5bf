/*
 * Turns a plane type into its data name; the switch has no default, so compilers can warn about an
 * enumerator left out.
 */
#include "game/foundation/planeTypes.h"

std::string PlaneTypeName(planeTypes type) {
    switch (type) {
        case planeTypes::Racer:
            return "Racer";
        case planeTypes::PrivateJet:
            return "PrivateJet";
        case planeTypes::Fighter:
            return "Fighter";
        case planeTypes::Cargo:
            return "Cargo";
        case planeTypes::Helicopter:
            return "Helicopter";
        case planeTypes::NightHawk:
            return "NightHawk";
        case planeTypes::Normal:
            return "Normal";
    }
    // Reached only for a number cast to the type that matches no enumerator, such as 7.
    return {};
}
