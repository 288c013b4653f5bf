#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/store/PrefsValue.h"
#include "game/ads/AdSlot.h"

// What a mirrored remote value sets in the ads manager: a field of each slot it names, or one of the
// manager's own values.
enum class RemoteKeyRole {
    UnitId,
    RetryDelay,
    RetriesAllowed,
    RetryOnFail,
    RetryOnClose,
    Switch,
    AppOpenAfterAd,
    ClickLimit,
    AdLocations,
    AdInterval,
    StoreName
};

// A remote configuration value the game copies into the stored settings under its own name.
struct RemoteKey {
    const char* key;
    PrefsKind kind;     // Float for numbers; switches, ids and lists are stored as Text
    bool androidOnly;   // mirrored on Android only; otherwise on every platform
    AdSlotKinds slots;  // the slots whose readiness needs it stored (and, for slot fields, that get it)
    RemoteKeyRole role;
};

namespace RemoteKeys {

constexpr AdSlotKinds kLeft = KindBit(AdSlotKind::LeftBanner);
constexpr AdSlotKinds kRight = KindBit(AdSlotKind::RightBanner);
constexpr AdSlotKinds kMrec = KindBit(AdSlotKind::Mrec);
constexpr AdSlotKinds kInter1 = KindBit(AdSlotKind::Interstitial1);
constexpr AdSlotKinds kInter2 = KindBit(AdSlotKind::Interstitial2);
constexpr AdSlotKinds kRewarded = KindBit(AdSlotKind::Rewarded);
constexpr AdSlotKinds kAppOpen = KindBit(AdSlotKind::AppOpen);
constexpr AdSlotKinds kNone = 0;
constexpr PrefsKind kText = PrefsKind::Text;
constexpr PrefsKind kFloat = PrefsKind::Float;
using enum RemoteKeyRole;

// Every mirrored key, in the order the remote configuration cache writes them; "store_name", mirrored on
// every platform, is last. Each key is spelled here and nowhere else in the game's code.
inline constexpr std::array<RemoteKey, 40> kTable = {{
    {"show_interstitial_1_ad", kText, true, kInter1, Switch},
    {"show_interstitial_2_ad", kText, true, kInter2, Switch},
    {"show_left_banner_ad", kText, true, kLeft, Switch},
    {"show_right_banner_ad", kText, true, kRight, Switch},
    {"show_rewarded_ad", kText, true, kRewarded, Switch},
    {"show_appopen_ad", kText, true, kAppOpen, Switch},
    {"show_mrec_ad", kText, true, kMrec, Switch},
    {"banner_left_id", kText, true, kLeft, UnitId},
    {"banner_right_id", kText, true, kRight, UnitId},
    {"interstitial_1_id", kText, true, kInter1, UnitId},
    {"interstitial_2_id", kText, true, kInter2, UnitId},
    {"rewarded_id", kText, true, kRewarded, UnitId},
    {"appopen_id", kText, true, kAppOpen, UnitId},
    {"mrec_id", kText, true, kMrec, UnitId},
    {"banner_retry_delay", kFloat, true, kLeft | kRight, RetryDelay},
    {"interstitial_retry_delay", kFloat, true, kInter1 | kInter2, RetryDelay},
    {"reward_retry_delay", kFloat, true, kRewarded, RetryDelay},
    {"mrec_retry_delay", kFloat, true, kMrec, RetryDelay},
    {"appopen_retry_delay", kFloat, true, kAppOpen, RetryDelay},
    {"show_appopen_after_ad", kText, true, kAppOpen, AppOpenAfterAd},
    {"sendInterstitial1RequestOnClose", kText, true, kInter1, RetryOnClose},
    {"sendInterstitial2RequestOnClose", kText, true, kInter2, RetryOnClose},
    {"sendRewardedRequestOnClose", kText, true, kRewarded, RetryOnClose},
    {"sendAppOpenRequestOnClose", kText, true, kAppOpen, RetryOnClose},
    {"sendInterstitial2RequestOnFail", kText, true, kInter2, RetryOnFail},
    {"sendRewardedRequestOnFail", kText, true, kRewarded, RetryOnFail},
    {"sendAppOpenRequestOnFail", kText, true, kAppOpen, RetryOnFail},
    {"sendBannerLeftRequestOnFail", kText, true, kLeft, RetryOnFail},
    {"sendBannerRightRequestOnFail", kText, true, kRight, RetryOnFail},
    {"sendMrecRequestOnFail", kText, true, kMrec, RetryOnFail},
    {"no_of_times_banner_right_request_sent_after_fail", kFloat, true, kRight, RetriesAllowed},
    {"no_of_times_banner_left_request_sent_after_fail", kFloat, true, kLeft, RetriesAllowed},
    {"no_of_times_appopen_request_sent_after_fail", kFloat, true, kAppOpen, RetriesAllowed},
    {"no_of_times_interstitial_request_sent_after_fail", kFloat, true, kInter1 | kInter2, RetriesAllowed},
    {"no_of_times_mrec_request_sent_after_fail", kFloat, true, kMrec, RetriesAllowed},
    {"no_of_times_rewarded_request_sent_after_fail", kFloat, true, kRewarded, RetriesAllowed},
    {"maxClickCounterAllowed", kFloat, true, kNone, ClickLimit},
    {"adLocations", kText, true, kInter1 | kInter2, AdLocations},
    {"fullscreen_ad_min_interval", kFloat, true, kNone, AdInterval},
    {"store_name", kText, false, kNone, StoreName},
}};

// The key of a role the manager holds once (the click limit, the ad locations, ...), or of one slot's
// field ("show_mrec_ad" for the medium rectangle's switch).
constexpr const char* KeyOf(RemoteKeyRole role, AdSlotKinds slot = kNone) {
    for (const RemoteKey& entry : kTable)
        if (entry.role == role && (slot == kNone || (entry.slots & slot) != 0)) return entry.key;
    return nullptr;
}

constexpr const RemoteKey* Find(std::string_view key) {
    for (const RemoteKey& entry : kTable)
        if (key == entry.key) return &entry;
    return nullptr;
}

}  // namespace RemoteKeys
