/*
 * Builds the truck as one mesh of boxes, cylinders and glass panes around a chassis, with its
 * wheels touching y = 0. Details on a surface stand a few centimetres proud of it, because two
 * faces in the same plane would flicker as they fight for depth.
 */
#include "content/models/FuelTruckModel.h"

#include "content/models/AircraftShapes.h"
#include "content/models/Palette.h"
#include "engine/render/MeshBuilder.h"

Mesh BuildFuelTruck() {
    MeshBuilder builder;
    builder.Box({0.0f, 0.95f, 0.2f}, {2.2f, 0.35f, 9.4f}, Palette::kCharcoal);  // chassis
    // Cab, with its windscreen, side windows, grille, lights and bumper.
    builder.Box({0.0f, 2.05f, -3.7f}, {2.4f, 2.3f, 2.2f}, Palette::kRed);
    // The cab's front is at z -3.7 - 1.1 = -4.8, so the pane sits 0.03 m ahead of it.
    builder.Quad({1.05f, 2.2f, -4.83f}, {-1.05f, 2.2f, -4.83f}, {-1.05f, 3.05f, -4.83f},
                 {1.05f, 3.05f, -4.83f}, Palette::kGlass);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.23f;
        const glm::vec3 a{x, 2.3f, -4.5f}, b{x, 2.3f, -3.4f}, c{x, 3.0f, -3.4f}, d{x, 3.0f, -4.5f};
        if (side > 0.0f) {
            builder.Quad(a, b, c, d, Palette::kGlass);
        } else {
            builder.Quad(b, a, d, c, Palette::kGlass);
        }
        builder.Box({side * 0.85f, 1.35f, -4.84f}, {0.4f, 0.22f, 0.06f}, Palette::kLitWindow);
    }
    builder.Box({0.0f, 1.45f, -4.83f}, {1.2f, 0.6f, 0.06f}, Palette::kDarkGrey);
    builder.Box({0.0f, 0.85f, -4.85f}, {2.5f, 0.3f, 0.25f}, Palette::kLightGrey);
    // Tank.
    builder.Cylinder({0.0f, 2.3f, -2.3f}, {0.0f, 2.3f, 4.6f}, 1.15f, 12, Palette::kWhite);
    // A sleeve 0.03 m outside the tank. It needs the tank's 12 sides: with another count the flats
    // would not line up and the tank's corners could poke through.
    builder.Cylinder({0.0f, 2.3f, 0.8f}, {0.0f, 2.3f, 1.5f}, 1.18f, 12, Palette::kRed,
                     MeshBuilder::Caps::None);
    builder.Box({0.0f, 3.5f, 1.15f}, {0.8f, 0.12f, 6.4f}, Palette::kLightGrey);             // walkway
    builder.Cylinder({0.0f, 3.45f, 0.0f}, {0.0f, 3.65f, 0.0f}, 0.35f, 8, Palette::kSteel);  // filler hatch
    // Hose reel at the back.
    builder.Cylinder({-0.7f, 1.6f, 4.9f}, {0.7f, 1.6f, 4.9f}, 0.45f, 10, Palette::kDarkGrey);
    // Narrower but 0.02 m longer at both ends than the reel, so it shows as a dark hub on either
    // side.
    builder.Cylinder({-0.72f, 1.6f, 4.9f}, {0.72f, 1.6f, 4.9f}, 0.3f, 10, Palette::kCharcoal);
    // One axle under the cab and two at the back. The rear pair are 1.25 m apart, which leaves
    // 0.21 m between tyres of radius 0.52.
    for (float z : {-3.6f, 2.4f, 3.65f}) {
        for (float side : {-1.0f, 1.0f})
            AddWheel(builder, {side * 1.0f, 0.52f, z}, 0.52f, 0.4f, Palette::kCharcoal);
    }
    return builder.Build("FuelTruck");
}
