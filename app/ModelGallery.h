#pragma once
#include <iosfwd>
#include <string>

// `hangar24 --gallery FOLDER`: every model rendered offscreen into PNGs for a person to look at (each
// plane and prop from the front quarter, and a few views of the world). Returns the exit code: 0 when
// every picture was written, 1 otherwise, saying why on err.
int RenderModelGallery(const std::string& folder, std::ostream& out, std::ostream& err);
