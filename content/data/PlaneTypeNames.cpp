/*
 * Turns a plane type's JSON name into its enum value by trying values from 0 up to Normal until
 * PlaneTypeName matches.
 */
#include "content/data/PlaneTypeNames.h"

#include "content/data/JsonField.h"

planeTypes PlaneTypeNames::Read(const JsonField& field) {
    std::string name =
        field.OneOf({"Racer", "PrivateJet", "Fighter", "Cargo", "Helicopter", "NightHawk", "Normal"});
    for (int i = 0; i <= static_cast<int>(planeTypes::Normal); ++i)
        if (PlaneTypeName(static_cast<planeTypes>(i)) == name) return static_cast<planeTypes>(i);
    return planeTypes::Normal;
}
