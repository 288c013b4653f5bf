/*
 * Checks the stored progress against the loaded game data and rewrites values that are out of
 * range, logging each replacement. Repair needs the data first, because the highest level index
 * depends on it. Numbers are clamped, flags are settled by key, and the level and plane selection
 * is left to StoredSelection.
 */
#include "app/StoredProgress.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "app/StoredSelection.h"
#include "content/data/GameData.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

namespace {

void Replace(const std::string& key, int stored, int replacement, const std::string& range) {
    Prefs::SetInt(key, replacement);
    Log::Warning("app", "the stored " + key + " " + std::to_string(stored) + " is not " + range + "; " +
                            std::to_string(replacement) + " is stored instead");
}

void ClampInt(const std::string& key, int low, int high) {
    // A missing key stays missing, so the repair doesn't turn a default into a stored value.
    if (!Prefs::HasKey(key)) return;
    const int stored = Prefs::GetInt(key, low);
    if (stored < low || stored > high)
        Replace(key, stored, std::clamp(stored, low, high),
                "from " + std::to_string(low) + " to " + std::to_string(high));
}

void ClampVolume(const std::string& key) {
    if (!Prefs::HasKey(key)) return;
    const float stored = Prefs::GetFloat(key, 0.0f);
    if (stored >= 0.0f && stored <= 1.0f) return;
    // NaN fails both comparisons above and so reaches this line, where clamping it would give NaN
    // again. Any value that is not finite becomes full volume, while 1.7 becomes 1 and -0.2
    // becomes 0.
    const float replacement = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
    Prefs::SetFloat(key, replacement);
    Log::Warning("app", "the stored " + key + " " + std::to_string(stored) + " is not from 0 to 1; " +
                            std::to_string(replacement) + " is stored instead");
}

// The prefix must be followed by at least one digit and nothing else: for the prefix "P", "P12"
// passes, while "P" and "P1x" don't.
bool IsIndexed(const std::string& key, const std::string& prefix) {
    return key.size() > prefix.size() && key.starts_with(prefix) &&
           std::all_of(key.begin() + long(prefix.size()), key.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

// A flag is 0 or 1. Another value becomes what the game already takes it for: the menu counts only 1 as
// owned, on trial, earned or claimed; the rewind and the settings panel count anything but 0 as done.
void RepairFlags() {
    for (const PrefsEntry& entry : Prefs::All()) {
        // Entries holding another type give null here and are left alone.
        const int* value = std::get_if<int>(&entry.value);
        if (!value || *value == 0 || *value == 1) continue;
        const std::string& key = entry.key;
        if (key == PrefKeys::HasRewinded || key == PrefKeys::FirstTime1) {
            Replace(key, *value, 1, "0 or 1");
        } else if (IsIndexed(key, PrefKeys::PlaneUnlockedPrefix) ||
                   IsIndexed(key, PrefKeys::PlaneTrialerPrefix) ||
                   IsIndexed(key, PrefKeys::AcheivementClaimedPrefix) ||
                   IsIndexed(key, PrefKeys::AcheivementPrefix)) {
            Replace(key, *value, 0, "0 or 1");
        }
    }
}

}  // namespace

void StoredProgress::Repair(const GameData& data) {
    const int levels = static_cast<int>(data.levels.size());
    // With 30 levels the range is 0 to 29, so a stored 35 becomes 29. With no levels, the max
    // keeps the upper bound at 0, because std::clamp needs low not to exceed high.
    ClampInt(PrefKeys::LevelLocked, 0, std::max(levels - 1, 0));
    ClampInt(PrefKeys::RewardDay, 0, 7);  // 7: every day of the calendar claimed
    ClampVolume(PrefKeys::SoundVolume);
    ClampVolume(PrefKeys::MusicVolume);
    RepairFlags();
    StoredSelection::Repair(data);
}
