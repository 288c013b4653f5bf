#pragma once
#include <string>

// What a plane is, or what a level asks for. The values are shared with the menu's plane and level lists
// and never change; Normal on a level means any plane may fly it.
enum class planeTypes {
    Racer = 0,
    PrivateJet = 1,
    Fighter = 2,
    Cargo = 3,
    Helicopter = 4,
    NightHawk = 5,
    Normal = 6,
};

// The type's name as the planes' data spell it ("Racer", "PrivateJet", ...); empty for a value out of range.
std::string PlaneTypeName(planeTypes type);
