/*
 * Picks a plane for a level through ever looser choices, with LevelAllowsPlane as the test for the
 * stored, owned and first-fitting ones.
 */
#include "app/AutopilotPlane.h"

#include "content/data/GameData.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

int ChoosePlaneForLevel(const GameData& data, int level, std::optional<int> requested) {
    const int planeCount = static_cast<int>(data.planes.size());
    // The asked-for plane is taken on its index alone, without the level's type test; an index out
    // of range falls through to the stored plane.
    if (requested && *requested >= 0 && *requested < planeCount) return *requested;
    const int stored = Prefs::GetInt(PrefKeys::PlaneSelected);
    auto fits = [&](int i) { return LevelAllowsPlane(data, level, i); };
    if (stored >= 0 && stored < planeCount && fits(stored)) return stored;
    for (int i = 0; i < planeCount; ++i)
        if (fits(i) && Prefs::GetInt(PrefKeys::PlaneUnlocked(i)) == 1) return i;
    for (int i = 0; i < planeCount; ++i)
        if (fits(i)) return i;
    // Reached when no plane fits, and also when the plane list is empty.
    return 0;
}

bool LevelAllowsPlane(const GameData& data, int level, int plane) {
    const planeTypes needed = data.levels.at(static_cast<size_t>(level)).currentType;
    const planeTypes type = data.planes.at(static_cast<size_t>(plane)).type;
    return needed == planeTypes::Normal ? type != planeTypes::Helicopter : type == needed;
}
