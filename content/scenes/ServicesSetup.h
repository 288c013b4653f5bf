#pragma once
#include <filesystem>
#include <string>

// How a run's platform services are set up: which sandbox profile drives the ad network and consent,
// where the remote values come from, and where analytics and crash-log files go.
struct ServicesSetup {
    std::filesystem::path gameDataFolder;  // holds ad_sandbox_profile.json, remote_config.json, ad_profiles/
    std::string adsProfile;    // a name in ad_profiles/ (or a .json file) laid over the shipped profile
    std::string remoteConfig;  // a values file or an http(s) address; empty: the shipped remote_config.json
    std::string outputFolder;  // analytics and crash-log files; empty: kept in memory only
    bool offline = false;      // the device reports no internet
};
