/*
 * Reads the circle an airborne target flies, keeping its centre between 80 and 600 m up.
 */
#include "content/data/MissionData.h"

#include "content/data/JsonField.h"

CirclingFlight CirclingFlight::Read(const JsonField& field) {
    CirclingFlight flight;
    flight.center = field["center"].Vec3(-Pose::kWorldLimit, Pose::kWorldLimit);
    if (flight.center.y < 80.0f || flight.center.y > 600.0f)
        field["center"].Fail("expected a height from 80 to 600 m, got " + std::to_string(flight.center.y));
    // An absent key keeps the struct's own value: radius 400, speed 40.
    flight.radius = field["radius"].NumberOr(flight.radius, 50.0f, 1500.0f);
    flight.speed = field["speed"].NumberOr(flight.speed, -150.0f, 150.0f);
    return flight;
}
