#pragma once
#include <vector>

#include "engine/render/Image.h"

// Every mipmap level of an image down to 1x1, each the 2x2 box average of the one above (edge pixels
// repeat where a side is odd). Made on the processor: a software GL driver generates mipmaps through
// its blitter, whose shaders cost more to compile than the whole interface.
std::vector<Image> MipChain(Image base);
