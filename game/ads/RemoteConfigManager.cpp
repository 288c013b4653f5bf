#include "game/ads/RemoteConfigManager.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/BoundedJson.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdUnitId.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RemoteKey.h"

namespace {

constexpr double kFirstRunAdInterval = 180;  // seconds, as the shipped remote value

// Registered as a default beside the retry delays, never mirrored: the banners use their left and right
// counts.
constexpr const char* kUnusedBannerRetryCount = "no_of_times_banner_request_sent_after_fail";

}  // namespace

const std::vector<const char*>& RemoteConfigManager::MirroredKeys() {
    static const std::vector<const char*> keys = [] {
        std::vector<const char*> all;
        for (const RemoteKey& entry : RemoteKeys::kTable)
            all.push_back(entry.key);
        return all;
    }();
    return keys;
}

bool RemoteConfigManager::IsNumberKey(const std::string& key) {
    const RemoteKey* entry = RemoteKeys::Find(key);
    return entry && entry->kind == PrefsKind::Float;
}

void RemoteConfigManager::RemoteConfigInit() {
    if (initialized_) return;  // the analytics start-up may run more than once in a run
    initialized_ = true;
    // Defaults are handed over before the fetch is started, so the service has something to answer
    // with while the fetch is under way or if it fails.
    DefaultValues();
    FetchDataAsync();
    Ref<RemoteConfigManager> self = this;
    listener_ = Services::RemoteConfig().AddConfigUpdateListener([self](const ConfigUpdate& update) {
        if (self) self->ConfigUpdateListenerEventHandler(update.errorCode);
    });
}

void RemoteConfigManager::DefaultValues() {
    std::vector<const char*> retryKeys;
    for (const RemoteKey& entry : RemoteKeys::kTable)
        if (entry.role == RemoteKeyRole::RetryDelay) retryKeys.push_back(entry.key);
    retryKeys.push_back(kUnusedBannerRetryCount);
    const RuntimePlatform platform = Application::Platform();
    if (platform == RuntimePlatform::Android) {
        for (const char* key : retryKeys)
            defaultValues[key] = ConfigValue(-1);
        // Until the first fetch answers, a new player's first minutes stay clear of interstitials.
        defaultValues[RemoteKeys::KeyOf(RemoteKeyRole::AdInterval)] = ConfigValue(kFirstRunAdInterval);
    } else if (platform == RuntimePlatform::IPhonePlayer) {
        for (const char* key : retryKeys)
            defaultValues[std::string("ios_") + key] = ConfigValue(-1);
    }
    Ref<RemoteConfigManager> self = this;
    Services::RemoteConfig().SetDefaults(defaultValues, [self] {
        if (self) self->SaveKeysInPref(Services::RemoteConfig());
    });
}

void RemoteConfigManager::FetchDataAsync() {
    Ref<RemoteConfigManager> self = this;
    // The status passed to the callback is ignored; FetchComplete asks the service for the last
    // fetch status instead.
    Services::RemoteConfig().Fetch(0, [self](FetchStatus) {
        if (self) self->FetchComplete(true);
    });
}

void RemoteConfigManager::FetchComplete(bool completed) {
    if (!completed) return;
    if (Services::RemoteConfig().LastFetchStatus() != FetchStatus::Success) return;  // the saved values stay
    Ref<RemoteConfigManager> self = this;
    Services::RemoteConfig().Activate([self](bool) {
        if (!self) return;
        // Set before the save, which reads it: set afterwards, keys the server no longer supplies
        // would keep their old cached copy. The result of Activate is not used, so the save runs
        // either way.
        self->activated_ = true;
        self->SaveKeysInPref(Services::RemoteConfig());
    });
}

void RemoteConfigManager::ConfigUpdateListenerEventHandler(int errorCode) {
    // An update with an error is dropped and the stored values stay as they are.
    if (errorCode != 0) return;
    Ref<RemoteConfigManager> self = this;
    // The notice itself carries no values to store; they become readable through GetValue once
    // activated, hence the save in the callback.
    Services::RemoteConfig().Activate([self](bool) {
        if (!self) return;
        self->activated_ = true;
        self->SaveKeysInPref(Services::RemoteConfig());
    });
}

void RemoteConfigManager::SaveKeysInPref(IRemoteConfig& remoteConfig) {
    const bool android = Application::Platform() == RuntimePlatform::Android;
    for (const RemoteKey& entry : RemoteKeys::kTable) {
        if (entry.androidOnly && !android) continue;
        const ConfigValue value = remoteConfig.GetValue(entry.key);
        // Until this run has activated server values, a key the service holds none for keeps the copy an
        // earlier run stored: a failed or slow fetch must not wipe the cached values.
        if (!activated_ && value.Source() != ConfigValueSource::Remote && Prefs::HasKey(entry.key)) continue;
        if (entry.kind == PrefsKind::Float)
            SaveNumber(entry.key, value);
        else
            SaveText(entry.key, value);
    }
    Prefs::Save();
    ++saves_;
    if (AdsManager::instance) {
        AdsManager::instance->UpdatedRemoteKeys();
        AdsManager::instance->InitializeAdsThroughRemoteConfig();
    }
}

// A server value the game cannot read (an array for an ad unit, a word for a count, a number past a
// float's range) is refused: the stored copy stays, or without one the key gets its default. Stored as
// served it would stop that ad kind, or block every ad at the first click.
void RemoteConfigManager::SaveNumber(const std::string& key, const ConfigValue& value) {
    std::optional<double> number =
        value.StringValue().empty() ? std::optional<double>(0.0) : value.NumberValue();
    if (value.Source() == ConfigValueSource::Refused ||
        (number && std::fabs(*number) > std::numeric_limits<float>::max()))
        number.reset();
    if (number) {
        Prefs::SetFloat(key, static_cast<float>(*number));
        return;
    }
    RefuseServedValue(key, value, "a number within a float's range");
    if (Prefs::HasKey(key)) return;
    auto fallback = defaultValues.find(key);
    Prefs::SetFloat(
        key, fallback != defaultValues.end() ? static_cast<float>(fallback->second.DoubleValue()) : 0.0f);
}

void RemoteConfigManager::SaveText(const std::string& key, const ConfigValue& value) {
    const bool adUnit = AdUnitId::IsAdUnitKey(key);
    if (value.Source() != ConfigValueSource::Refused && (!adUnit || AdUnitId::IsValid(value.StringValue()))) {
        Prefs::SetString(key, value.StringValue());
        return;
    }
    RefuseServedValue(key, value, adUnit ? "an ad unit id" : "a text");
    if (!Prefs::HasKey(key)) Prefs::SetString(key, "");
}

void RemoteConfigManager::RefuseServedValue(const std::string& key, const ConfigValue& value,
                                            const std::string& expected) const {
    const std::string served = value.Source() == ConfigValueSource::Refused
                                   ? "a value of another kind"
                                   : "'" + BoundedJson::Cut(value.StringValue(), 40) + "'";
    Log::Warning("remote config",
                 "the server's " + key + " is " + served + ", not " + expected + "; " +
                     (Prefs::HasKey(key) ? "the stored value stays" : "its default is stored"));
}

void RemoteConfigManager::OnDestroy() {
    // Zero means no listener is registered. Resetting it afterwards keeps a second call from
    // removing the same listener again.
    if (listener_) Services::RemoteConfig().RemoveConfigUpdateListener(listener_);
    listener_ = 0;
}
