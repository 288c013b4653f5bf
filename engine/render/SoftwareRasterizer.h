#pragma once

#include <string_view>

// Whether the GL renderer string names a rasteriser that draws on the processor (Mesa's llvmpipe and
// softpipe, SwiftShader): such a device gets no multisampling and an early hand-over of each frame.
bool IsSoftwareRasterizer(std::string_view glRenderer);
