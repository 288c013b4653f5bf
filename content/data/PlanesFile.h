#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/data/PlaneData.h"

// Reads planes.json: the hangar's planes in plane-index order. Bad data throws a DataError.
class PlanesFile {
public:
    static constexpr const char* kName = "planes.json";

    static std::vector<PlaneData> Parse(std::string_view text);
};
