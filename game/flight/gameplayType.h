#pragma once

// What a checkpoint gameplay asks of the player.
enum class gameplayType {
    dropGameplay = 0,  // drop a cargo box on parachutes
    spray = 1,         // put out fires with water
    capture = 2,       // photograph a target
};
