/*
 * Searches for known names anywhere in the string, case-sensitively; an empty string matches none.
 */
#include "engine/render/SoftwareRasterizer.h"

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}
