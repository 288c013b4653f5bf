/*
 * Returns the text of the H24_VERSION macro, fixed at compile time.
 */
#include "engine/core/Version.h"

const char* Hangar24Version() {
    return H24_VERSION;
}
