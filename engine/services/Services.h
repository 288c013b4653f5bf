#pragma once
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/IConsent.h"
#include "engine/services/ICrashLog.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/SandboxProfile.h"

class SandboxAdNetwork;
class SandboxAnalytics;
class SandboxConsent;
class SandboxCrashLog;
class SandboxRemoteConfig;

// Where game code reaches the platform services: Services::Ads(), Services::Consent(),
// Services::RemoteConfig(), Services::Analytics(), Services::CrashLog(). One registry per runtime (a
// subsystem, made on first use), so each test starts from fresh services. Each service is the sandbox's
// (only the ad network can be swapped for another); the sandbox ones are built from the profile in use
// (the built-in one until LoadProfile or UseProfile) and are driven at the start of every frame.
//
// Analytics and crash-log files are written only once a data folder is given (the application gives
// the player's; tests give none, or a temporary one).
class Services : public Subsystem {
public:
    Services();
    ~Services() override;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current();  // of the running runtime
    static IAdNetwork& Ads() { return Current().ads(); }
    static IConsent& Consent() { return Current().consent(); }
    static IRemoteConfig& RemoteConfig() { return Current().remoteConfig(); }
    static IAnalytics& Analytics() { return Current().analytics(); }
    static ICrashLog& CrashLog() { return Current().crashLog(); }

    IAdNetwork& ads();
    IConsent& consent();
    IRemoteConfig& remoteConfig();
    IAnalytics& analytics();
    ICrashLog& crashLog();

    // Another ad network (a real SDK's client, a test double); nullptr goes back to the sandbox's.
    void SetAds(std::shared_ptr<IAdNetwork> ads) { ads_ = std::move(ads); }

    // Rebuilds every sandbox service from the profile; what they were doing is dropped (pending loads,
    // fetches, shown ads, breadcrumbs). Returns whether the file was read without a problem; otherwise the
    // problems are logged and the built-in values stand in for the bad ones.
    bool LoadProfile(const std::string& path);
    void UseProfile(SandboxProfile profile);
    // Switches how ads and consent behave from now on, keeping what the services are doing (loads under
    // way, the ad on screen, the remote values): a tester changing the network's mood mid-run.
    void SwitchAdProfile(SandboxProfile profile);
    const SandboxProfile& profile() const { return profile_; }

    void SetDataFolder(const std::string& folder);
    const std::string& dataFolder() const { return dataFolder_; }
    // $XDG_DATA_HOME/hangar24, else ~/.local/share/hangar24: beside the stored settings.
    static std::string DefaultDataFolder();

    // What the sandbox shows, for the overlay to draw and press.
    SandboxAdDisplay& adDisplay() { return *display_; }
    static SandboxAdDisplay& AdDisplay() { return Current().adDisplay(); }

    // The sandbox services themselves, whichever implementation is in use.
    SandboxAdNetwork& sandboxAds() { return *sandboxAds_; }
    SandboxConsent& sandboxConsent() { return *sandboxConsent_; }
    SandboxRemoteConfig& sandboxRemoteConfig() { return *sandboxRemoteConfig_; }
    SandboxAnalytics& sandboxAnalytics() { return *sandboxAnalytics_; }
    SandboxCrashLog& sandboxCrashLog() { return *sandboxCrashLog_; }

    void BeginFrame() override;

private:
    void BuildSandbox();

    SandboxProfile profile_;
    std::string dataFolder_;
    std::shared_ptr<SandboxAdDisplay> display_;
    std::shared_ptr<SandboxAdNetwork> sandboxAds_;
    std::shared_ptr<SandboxConsent> sandboxConsent_;
    std::shared_ptr<SandboxRemoteConfig> sandboxRemoteConfig_;
    std::shared_ptr<SandboxAnalytics> sandboxAnalytics_;
    std::shared_ptr<SandboxCrashLog> sandboxCrashLog_;
    std::shared_ptr<IAdNetwork> ads_;
};
