#pragma once

// The sky a level is flown under; it also picks the scene's light.
enum class skybox {
    Day = 0,
    Night = 1,
};
