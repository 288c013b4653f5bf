/*
 * Owns one set of sandbox services built from the current profile and hands out references to
 * them. A new profile through UseProfile replaces the whole set, while SwitchAdProfile changes the
 * running ad and consent services in place. References taken from the accessors must therefore not
 * be kept across UseProfile or LoadProfile. The data folder outlives a rebuild, and BeginFrame
 * drives the services from shared copies.
 */
#include "engine/services/Services.h"

#include <filesystem>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/SandboxAdNetwork.h"
#include "engine/services/SandboxAnalytics.h"
#include "engine/services/SandboxConsent.h"
#include "engine/services/SandboxCrashLog.h"
#include "engine/services/SandboxRemoteConfig.h"
#include "engine/store/Prefs.h"

Services::Services() {
    BuildSandbox();
}

Services::~Services() = default;

Services& Services::Current() {
    return Runtime::Current().Get<Services>();
}

IAdNetwork& Services::ads() {
    return ads_ ? *ads_ : *sandboxAds_;
}

IConsent& Services::consent() {
    return *sandboxConsent_;
}

IRemoteConfig& Services::remoteConfig() {
    return *sandboxRemoteConfig_;
}

IAnalytics& Services::analytics() {
    return *sandboxAnalytics_;
}

ICrashLog& Services::crashLog() {
    return *sandboxCrashLog_;
}

bool Services::LoadProfile(const std::string& path) {
    bool ok = false;
    SandboxProfile profile = SandboxProfile::Load(path, &ok);
    // Applied even when ok is false, so a failed load still rebuilds the services and drops their
    // state.
    UseProfile(std::move(profile));
    return ok;
}

void Services::UseProfile(SandboxProfile profile) {
    profile_ = std::move(profile);
    BuildSandbox();
}

void Services::SwitchAdProfile(SandboxProfile profile) {
    // Copied out first because the next assignment overwrites all of profile_.
    SandboxRemoteConfigProfile remote = profile_.remoteConfig;  // the remote source stays as it is
    profile_ = std::move(profile);
    profile_.remoteConfig = std::move(remote);
    sandboxAds_->context().SetProfile(profile_);
    sandboxConsent_->SetProfile(profile_.consent);
}

void Services::BuildSandbox() {
    // The old crash log goes first, so only one of them listens to the log at a time.
    sandboxCrashLog_.reset();
    // One display is shared by the ad network and consent, so it has to exist before both.
    display_ = std::make_shared<SandboxAdDisplay>();
    sandboxAds_ = std::make_shared<SandboxAdNetwork>(profile_, display_);
    sandboxConsent_ = std::make_shared<SandboxConsent>(profile_.consent, display_);
    sandboxRemoteConfig_ = std::make_shared<SandboxRemoteConfig>(profile_.remoteConfig);
    sandboxAnalytics_ = std::make_shared<SandboxAnalytics>(profile_.analytics);
    sandboxCrashLog_ = std::make_shared<SandboxCrashLog>(profile_.crashLog);
    // The new analytics and crash log have not been given a folder yet, so the remembered one is
    // applied again.
    SetDataFolder(dataFolder_);
}

namespace {

// The folder for a service's file, or none when its name is the open settings file's or one of its
// companions' ("-wal", ".lock", ".damaged-..."): writing there would corrupt the player's progress.
std::string FolderForFile(const std::string& folder, const std::string& fileName, const char* service) {
    // Prefs::Path() is empty unless a settings file is open for writing, so the name check covers
    // only a file opened before this call.
    if (folder.empty() || Prefs::Path().empty()) return folder;
    namespace fs = std::filesystem;
    std::error_code code;
    // Resolves links and dots even when the file does not exist yet, so two spellings of one
    // folder compare equal.
    const fs::path settings = fs::weakly_canonical(Prefs::Path(), code);
    const fs::path file = fs::weakly_canonical(fs::path(folder) / fileName, code);
    // The prefix test catches companions: with settings "prefs.sqlite", "prefs.sqlite-wal" is
    // refused and "events.log" passes.
    if (code || file.parent_path() != settings.parent_path() ||
        !file.filename().string().starts_with(settings.filename().string()))
        return folder;
    Log::Error("services", std::string("the ") + service + " file name \"" + fileName +
                               "\" is the stored settings' own; nothing is written to it this run");
    return "";
}

}  // namespace

void Services::SetDataFolder(const std::string& folder) {
    dataFolder_ = folder;
    sandboxAnalytics_->SetOutputFolder(FolderForFile(folder, profile_.analytics.fileName, "analytics"));
    sandboxCrashLog_->SetOutputFolder(FolderForFile(folder, profile_.crashLog.fileName, "crash log"));
}

std::string Services::DefaultDataFolder() {
    return std::filesystem::path(Prefs::DefaultPath()).parent_path().string();
}

void Services::BeginFrame() {
    // Held for the tick: a handler may swap the services (a test changing profiles).
    std::shared_ptr<Subsystem> driven[] = {sandboxAds_, sandboxConsent_, sandboxRemoteConfig_,
                                           sandboxAnalytics_, std::dynamic_pointer_cast<Subsystem>(ads_)};
    // The last entry is null when no other ad network is set or when it is not a Subsystem.
    for (auto& service : driven)
        if (service) ErrorBoundary::Run("service frame", [&] { service->BeginFrame(); });
}
