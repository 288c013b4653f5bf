#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/AdKind.h"
#include "engine/services/AdapterStatus.h"
#include "engine/services/SandboxAdKindProfile.h"
#include "engine/services/SandboxAnalyticsProfile.h"
#include "engine/services/SandboxConsentProfile.h"
#include "engine/services/SandboxCrashLogProfile.h"
#include "engine/services/SandboxRemoteConfigProfile.h"

// Everything that drives the sandbox services, read from a JSON profile (content/data's
// ad_sandbox_profile.json, the one place the game's sandbox is tuned). A default-made profile is the
// plain built-in sandbox. Reading never fails: a
// missing or malformed file, or a bad setting in it, is logged naming the file, the JSON path and what
// was expected, and the built-in value stands in.
struct SandboxProfile {
    uint64_t seed = 24;  // the same seed gives the same fills, failures and clicks
    double initializationSeconds = 0.5;
    std::vector<AdapterStatus> adapters = {
        {"SandboxAdNetwork", AdapterState::Ready, "Ads are served in-process by the sandbox."}};
    SandboxAdKindProfile interstitial = SandboxAdKindProfile::BuiltIn(AdKind::Interstitial);
    SandboxAdKindProfile rewarded = SandboxAdKindProfile::BuiltIn(AdKind::Rewarded);
    SandboxAdKindProfile appOpen = SandboxAdKindProfile::BuiltIn(AdKind::AppOpen);
    SandboxAdKindProfile banner = SandboxAdKindProfile::BuiltIn(AdKind::Banner);
    SandboxAdKindProfile mediumRectangle = SandboxAdKindProfile::BuiltIn(AdKind::MediumRectangle);
    SandboxConsentProfile consent;
    SandboxRemoteConfigProfile remoteConfig;
    SandboxAnalyticsProfile analytics;
    SandboxCrashLogProfile crashLog;

    const SandboxAdKindProfile& ad(AdKind kind) const;
    SandboxAdKindProfile& ad(AdKind kind);

    // ok (when given) tells whether the file was read without a single problem.
    static SandboxProfile Load(const std::string& path, bool* ok = nullptr);
    // Relative file names inside are taken from baseFolder.
    static SandboxProfile Parse(const std::string& text, const std::string& fileName,
                                const std::string& baseFolder, bool* ok = nullptr);
};
