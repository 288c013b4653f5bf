#include "game/flight/PlaneTurbulanceHandler.h"

void PlaneTurbulanceHandler::InitializeExplosion() {
    // Turbulence and the engine explosion come with combat.
}
