#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Runtime;

// What a replay is checked against its recording by: a hash of every object of the loaded scenes
// (name, active flag, local position, rotation and scale), in tree order, and one of the whole world
// that adds the stored settings and the game time. Bits are hashed as they are: a replay that is the
// same run gives the same digest to the last bit.
struct WorldDigest {
    uint64_t world = 0;
    std::vector<uint32_t> objects;  // tree order: each root, then its children depth first

    static WorldDigest Of(const Runtime& runtime);
    // The object at that place of the tree order, as a path of names ("Root/Child/Leaf"), or empty.
    static std::string PathAt(const Runtime& runtime, size_t index);
};
