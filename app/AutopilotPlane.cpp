/*
 * Picks a plane index for a level by trying choices in order, from the explicit request down to
 * the first plane that fits.
 */
#include "app/AutopilotPlane.h"

#include "content/data/GameData.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

int ChoosePlaneForLevel(const GameData& data, int level, std::optional<int> requested) {
    const int planeCount = static_cast<int>(data.planes.size());
    // An index in range wins without a check of its type.
    if (requested && *requested >= 0 && *requested < planeCount) return *requested;
    const planeTypes needed = data.levels.at(static_cast<size_t>(level)).currentType;
    const int stored = Prefs::GetInt(PrefKeys::PlaneSelected);
    auto fits = [&](int i) {
        const planeTypes type = data.planes[static_cast<size_t>(i)].type;
        // A Normal level takes every type but Helicopter; other levels need their exact type.
        return needed == planeTypes::Normal ? type != planeTypes::Helicopter : type == needed;
    };
    if (stored >= 0 && stored < planeCount && fits(stored)) return stored;
    for (int i = 0; i < planeCount; ++i)
        if (fits(i) && Prefs::GetInt(PrefKeys::PlaneUnlocked(i)) == 1) return i;
    for (int i = 0; i < planeCount; ++i)
        if (fits(i)) return i;
    return 0;
}
