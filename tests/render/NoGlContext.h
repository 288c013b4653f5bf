#pragma once
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// Whether this run must draw frames: on the build server (CI=true) a render test that finds no GL
// context fails, so a green run there means frames were drawn; on a developer's machine it skips.
inline bool RenderTestsMustDraw() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// Ends the test for want of an OpenGL ES 3.0 context: a failure under CI, a skip elsewhere.
#define H24_NO_GL_CONTEXT(why)                                                             \
    do {                                                                                   \
        if (RenderTestsMustDraw()) GTEST_FAIL() << "CI=true and no GL context: " << (why); \
        GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << (why);              \
    } while (0)
