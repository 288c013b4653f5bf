#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The seven ad slots the manager keeps: two banners, the medium rectangle, two interstitial slots (slot 2
// takes over when slot 1 fails), the rewarded video and the app-open ad.
enum class AdSlotKind : uint8_t {
    LeftBanner,
    RightBanner,
    Mrec,
    Interstitial1,
    Interstitial2,
    Rewarded,
    AppOpen
};
inline constexpr size_t kAdSlotCount = 7;

// A set of slot kinds, one bit each.
using AdSlotKinds = uint8_t;
constexpr AdSlotKinds KindBit(AdSlotKind kind) {
    return static_cast<AdSlotKinds>(1u << static_cast<unsigned>(kind));
}
constexpr bool Holds(AdSlotKinds kinds, AdSlotKind kind) {
    return (kinds & KindBit(kind)) != 0;
}

// One slot's remote values (reloaded from the stored copies of the remote configuration), its load
// state and its two counters: retries after failed loads, and the wait for the remote values at start-up.
struct AdSlot {
    std::string unitId;
    float retryDelay = 0;      // seconds of scaled time before a failed load is asked for again
    float retriesAllowed = 0;  // most retries after failed loads in one run
    bool retryOnFail = false;
    bool retryOnClose = false;
    bool show = false;  // the slot's remote switch
    bool allowedToLoad = true;
    bool loaded = false;
    int retryCount = 0;  // retries sent in this run; never cleared
    int waitMultiplier = 0;
    float waitRecall = 5;
};

using AdSlots = std::array<AdSlot, kAdSlotCount>;
