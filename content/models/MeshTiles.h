#pragma once
#include <vector>

#include "engine/render/Mesh.h"

// Cuts a big world mesh (the ground, the woods, the town, the clouds) into a grid of tiles over its
// ground plan, so the renderer can leave out the tiles behind the camera or lost in the fog instead of
// sending every triangle of the world each frame. Each triangle goes to the tile under its centre, whole:
// the tiles drawn together are exactly the mesh.
class MeshTiles {
public:
    // `perSide` tiles along X and along Z over the mesh's extent (at least 1); empty tiles are left out.
    // Each tile is named after the mesh and its place ("Forest 3,5") and keeps its transparency.
    static std::vector<Mesh> Split(const Mesh& mesh, int perSide);
};
