/*
 * Holds the chosen level and plane to the lists in the game data. The command-line plane is only
 * checked, and a bad one comes back as an error line; stored values are corrected in Prefs and
 * logged.
 */
#include "app/StoredSelection.h"

#include <algorithm>

#include "content/data/GameData.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

std::string StoredSelection::CheckPlaneOption(const GameData& data, std::optional<int> plane) {
    const int count = static_cast<int>(data.planes.size());
    // No plane option at all is fine. With 5 planes, 5 is refused and the message gives the range
    // 0 to 4.
    if (!plane || *plane < count) return "";
    return "hangar24: --plane needs a plane index from 0 to " + std::to_string(count - 1) + ", got '" +
           std::to_string(*plane) + "'";
}

void StoredSelection::Repair(const GameData& data) {
    const int levels = static_cast<int>(data.levels.size());
    const int level = Prefs::GetInt(PrefKeys::LevelSelected);
    // Clamping keeps the replacement a real index: with 10 levels, a stored 12 and a LevelLocked
    // of 14 select level 9. At least one level must exist, since std::clamp needs its low bound
    // not above its high one.
    if (level < 0 || level >= levels) {
        // The newest unlocked level is where the player was heading.
        const int replacement = std::clamp(Prefs::GetInt(PrefKeys::LevelLocked), 0, levels - 1);
        Prefs::SetInt(PrefKeys::LevelSelected, replacement);
        Log::Warning("app", "the stored level " + std::to_string(level) +
                                " is not a level of this game; level " + std::to_string(replacement) +
                                " is selected instead");
    }
    // Checked apart from the level, so either can be replaced alone; a value in range is not
    // written again.
    const int planes = static_cast<int>(data.planes.size());
    const int plane = Prefs::GetInt(PrefKeys::PlaneSelected);
    if (plane < 0 || plane >= planes) {
        Prefs::SetInt(PrefKeys::PlaneSelected, 0);  // the first plane is owned from the start
        Log::Warning("app", "the stored plane " + std::to_string(plane) +
                                " is not a plane of this game; plane 0 is selected instead");
    }
}
