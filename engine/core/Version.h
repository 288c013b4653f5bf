#pragma once

// The game's version, as the build system knows it.
const char* Hangar24Version();
