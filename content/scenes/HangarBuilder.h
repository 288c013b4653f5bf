#pragma once
#include <string>
#include <vector>

struct GarageParts;

// The hangar the menu shows: the arched hangar with its door open on the apron, the turntable with
// every plane's model on it (one shown at a time), work lamps, a few props, a warm afternoon light, and
// the menu's two turning views with the rendering camera.
class HangarBuilder {
public:
    static void Build(GarageParts& parts);
    // The catalogue's meshes the hangar is made of (the planes' models besides).
    static const std::vector<std::string>& MeshNames();

private:
    static void BuildSet(GarageParts& parts);
    static void BuildPlanes(GarageParts& parts);
    static void BuildCameras(GarageParts& parts);
};
