#pragma once
#include <span>
#include <string>

#include "engine/store/PrefsValue.h"
#include "game/ads/RemoteKey.h"

// Every key of the stored settings, spelled once, here, exactly as the game has always stored it (the
// misspellings are part of players' saved progress: "Acheivement" must stay "Acheivement").
// A constant is named after its key wherever the key is a valid name.
namespace PrefKeys {

// Progress and player choices.
inline constexpr const char* Cash = "Cash";                    // int: coin balance
inline constexpr const char* LevelLocked = "LevelLocked";      // int: furthest unlocked level (LevelRange)
inline constexpr const char* LevelSelected = "LevelSelected";  // int: level to fly
inline constexpr const char* PlaneSelected = "PlaneSelected";  // int: plane to fly
inline constexpr const char* HasRewinded = "HasRewinded";      // int: 1 once the free rewind is used
inline constexpr const char* RewardDay = "RewardDay";  // int: next daily reward, 0 to 6; 7 when all claimed
inline constexpr const char* LastClaim = "LastClaim";  // text: Unix seconds of the last daily claim
inline constexpr const char* SoundVolume = "SoundVolume";  // float: 0.0 to 1.0
inline constexpr const char* MusicVolume = "MusicVolume";  // float: 0.0 to 1.0
inline constexpr const char* FirstTime1 = "FirstTime1";    // int: 1 once the initial volumes are stored
// int: 1 when the player flies with the pro handling (the stick sets rotation rates, nothing levels
// itself); otherwise the stick asks for a bank and a climb or dive
inline constexpr const char* ProHandling = "ProHandling";

// Prefixes of indexed keys: the index follows in decimal, no separator, no leading zeros.
inline constexpr const char* PlaneUnlockedPrefix = "PlaneUnlocked";            // int: 1 when owned
inline constexpr const char* PlaneTrialerPrefix = "PlaneTrialer";              // int: 1 while on trial
inline constexpr const char* AcheivementPrefix = "Acheivement";                // int: 1 when earned
inline constexpr const char* AcheivementClaimedPrefix = "AcheivementClaimed";  // int: 1 when paid

inline std::string Indexed(const char* prefix, int index) {
    return prefix + std::to_string(index);
}
inline std::string PlaneUnlocked(int planeIndex) {
    return Indexed(PlaneUnlockedPrefix, planeIndex);
}
inline std::string PlaneTrialer(int planeIndex) {
    return Indexed(PlaneTrialerPrefix, planeIndex);
}
inline std::string Acheivement(int achievementIndex) {
    return Indexed(AcheivementPrefix, achievementIndex);
}
inline std::string AcheivementClaimed(int achievementIndex) {
    return Indexed(AcheivementClaimedPrefix, achievementIndex);
}

// Advertising state.
inline constexpr const char* LastTime = "LastTime";  // text: Unix seconds when the ad-click pause began
inline constexpr const char* device_model = "device_model";  // text: comma-separated models; read only

// Copies of the remote configuration values, stored under the remote keys' own names: the table of
// game/ads/RemoteKey.h, with the kind each is stored as. Switches are texts, off only when exactly
// "false"; retry delays are -1 until fetched. The ones read by name elsewhere:
inline constexpr const char* maxClickCounterAllowed = RemoteKeys::KeyOf(RemoteKeyRole::ClickLimit);
// The interstitial allow list per ad location, "_"-separated.
inline constexpr const char* adLocations = RemoteKeys::KeyOf(RemoteKeyRole::AdLocations);
// Seconds of real time the game keeps clear of full-screen ads after one ends (0 or unset: no such
// pause, every allowed location may show its interstitial).
inline constexpr const char* fullscreen_ad_min_interval = RemoteKeys::KeyOf(RemoteKeyRole::AdInterval);
inline constexpr const char* store_name = RemoteKeys::KeyOf(RemoteKeyRole::StoreName);  // the publisher code

using MirroredKey = RemoteKey;
// The remote values mirrored on Android, in the order the remote configuration cache writes them.
// store_name, mirrored on every platform, comes after them and is not in this list.
inline constexpr std::span<const MirroredKey> AndroidMirroredKeys{RemoteKeys::kTable.data(),
                                                                  RemoteKeys::kTable.size() - 1};
static_assert(!RemoteKeys::kTable.back().androidOnly, "the key mirrored everywhere comes last");

}  // namespace PrefKeys
