#pragma once
#include <array>
#include <string>

#include "engine/store/PrefsValue.h"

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

// Copies of the remote configuration values, stored under the remote keys' own names.
// Switches (text; off only when exactly "false").
inline constexpr const char* show_interstitial_1_ad = "show_interstitial_1_ad";
inline constexpr const char* show_interstitial_2_ad = "show_interstitial_2_ad";
inline constexpr const char* show_left_banner_ad = "show_left_banner_ad";
inline constexpr const char* show_right_banner_ad = "show_right_banner_ad";
inline constexpr const char* show_rewarded_ad = "show_rewarded_ad";
inline constexpr const char* show_appopen_ad = "show_appopen_ad";
inline constexpr const char* show_mrec_ad = "show_mrec_ad";
inline constexpr const char* show_appopen_after_ad = "show_appopen_after_ad";
// Ad unit ids (text).
inline constexpr const char* banner_left_id = "banner_left_id";
inline constexpr const char* banner_right_id = "banner_right_id";
inline constexpr const char* interstitial_1_id = "interstitial_1_id";
inline constexpr const char* interstitial_2_id = "interstitial_2_id";
inline constexpr const char* rewarded_id = "rewarded_id";
inline constexpr const char* appopen_id = "appopen_id";
inline constexpr const char* mrec_id = "mrec_id";
// Request-again switches (text).
inline constexpr const char* sendInterstitial1RequestOnClose = "sendInterstitial1RequestOnClose";
inline constexpr const char* sendInterstitial2RequestOnClose = "sendInterstitial2RequestOnClose";
inline constexpr const char* sendRewardedRequestOnClose = "sendRewardedRequestOnClose";
inline constexpr const char* sendAppOpenRequestOnClose = "sendAppOpenRequestOnClose";
inline constexpr const char* sendInterstitial2RequestOnFail = "sendInterstitial2RequestOnFail";
inline constexpr const char* sendRewardedRequestOnFail = "sendRewardedRequestOnFail";
inline constexpr const char* sendAppOpenRequestOnFail = "sendAppOpenRequestOnFail";
inline constexpr const char* sendBannerLeftRequestOnFail = "sendBannerLeftRequestOnFail";
inline constexpr const char* sendBannerRightRequestOnFail = "sendBannerRightRequestOnFail";
inline constexpr const char* sendMrecRequestOnFail = "sendMrecRequestOnFail";
// Retry delays in seconds (float; -1 until fetched).
inline constexpr const char* banner_retry_delay = "banner_retry_delay";
inline constexpr const char* interstitial_retry_delay = "interstitial_retry_delay";
inline constexpr const char* reward_retry_delay = "reward_retry_delay";
inline constexpr const char* mrec_retry_delay = "mrec_retry_delay";
inline constexpr const char* appopen_retry_delay = "appopen_retry_delay";
// Retry counts and the click limit (float).
inline constexpr const char* no_of_times_banner_right_request_sent_after_fail =
    "no_of_times_banner_right_request_sent_after_fail";
inline constexpr const char* no_of_times_banner_left_request_sent_after_fail =
    "no_of_times_banner_left_request_sent_after_fail";
inline constexpr const char* no_of_times_appopen_request_sent_after_fail =
    "no_of_times_appopen_request_sent_after_fail";
inline constexpr const char* no_of_times_interstitial_request_sent_after_fail =
    "no_of_times_interstitial_request_sent_after_fail";
inline constexpr const char* no_of_times_mrec_request_sent_after_fail =
    "no_of_times_mrec_request_sent_after_fail";
inline constexpr const char* no_of_times_rewarded_request_sent_after_fail =
    "no_of_times_rewarded_request_sent_after_fail";
inline constexpr const char* maxClickCounterAllowed = "maxClickCounterAllowed";
// Interstitial allow list per ad location, "_"-separated (text), and the publisher code (text).
inline constexpr const char* adLocations = "adLocations";
// Seconds of real time the game keeps clear of full-screen ads after one ends (float; 0 or unset: no
// such pause, every allowed location may show its interstitial).
inline constexpr const char* fullscreen_ad_min_interval = "fullscreen_ad_min_interval";
inline constexpr const char* store_name = "store_name";

// A remote value copied into the stored settings, with the kind it is stored as.
struct MirroredKey {
    const char* key;
    PrefsKind kind;
};

// The remote values mirrored on Android, in the order the remote configuration cache writes them.
// store_name, mirrored on every platform, is last and not in this list.
inline constexpr std::array<MirroredKey, 39> AndroidMirroredKeys = {{
    {show_interstitial_1_ad, PrefsKind::Text},
    {show_interstitial_2_ad, PrefsKind::Text},
    {show_left_banner_ad, PrefsKind::Text},
    {show_right_banner_ad, PrefsKind::Text},
    {show_rewarded_ad, PrefsKind::Text},
    {show_appopen_ad, PrefsKind::Text},
    {show_mrec_ad, PrefsKind::Text},
    {banner_left_id, PrefsKind::Text},
    {banner_right_id, PrefsKind::Text},
    {interstitial_1_id, PrefsKind::Text},
    {interstitial_2_id, PrefsKind::Text},
    {rewarded_id, PrefsKind::Text},
    {appopen_id, PrefsKind::Text},
    {mrec_id, PrefsKind::Text},
    {banner_retry_delay, PrefsKind::Float},
    {interstitial_retry_delay, PrefsKind::Float},
    {reward_retry_delay, PrefsKind::Float},
    {mrec_retry_delay, PrefsKind::Float},
    {appopen_retry_delay, PrefsKind::Float},
    {show_appopen_after_ad, PrefsKind::Text},
    {sendInterstitial1RequestOnClose, PrefsKind::Text},
    {sendInterstitial2RequestOnClose, PrefsKind::Text},
    {sendRewardedRequestOnClose, PrefsKind::Text},
    {sendAppOpenRequestOnClose, PrefsKind::Text},
    {sendInterstitial2RequestOnFail, PrefsKind::Text},
    {sendRewardedRequestOnFail, PrefsKind::Text},
    {sendAppOpenRequestOnFail, PrefsKind::Text},
    {sendBannerLeftRequestOnFail, PrefsKind::Text},
    {sendBannerRightRequestOnFail, PrefsKind::Text},
    {sendMrecRequestOnFail, PrefsKind::Text},
    {no_of_times_banner_right_request_sent_after_fail, PrefsKind::Float},
    {no_of_times_banner_left_request_sent_after_fail, PrefsKind::Float},
    {no_of_times_appopen_request_sent_after_fail, PrefsKind::Float},
    {no_of_times_interstitial_request_sent_after_fail, PrefsKind::Float},
    {no_of_times_mrec_request_sent_after_fail, PrefsKind::Float},
    {no_of_times_rewarded_request_sent_after_fail, PrefsKind::Float},
    {maxClickCounterAllowed, PrefsKind::Float},
    {adLocations, PrefsKind::Text},
    {fullscreen_ad_min_interval, PrefsKind::Float},
}};

}  // namespace PrefKeys
