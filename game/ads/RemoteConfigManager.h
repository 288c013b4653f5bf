#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/services/ConfigValue.h"

class IRemoteConfig;

// Brings the advertising settings from the remote configuration service into the stored settings.
// Each time a fresh set of values becomes active (defaults accepted, a fetch activated, a real-time
// update activated) every key is copied under its own name, the store is flushed, and the ads manager
// reloads its fields and tries to start the ad network. Started once by the ads manager; lives as long.
class RemoteConfigManager : public Behaviour {
public:
    std::map<std::string, ConfigValue> defaultValues;

    void RemoteConfigInit();
    void DefaultValues();
    void FetchDataAsync();
    void FetchComplete(bool completed);
    void ConfigUpdateListenerEventHandler(int errorCode);
    void SaveKeysInPref(IRemoteConfig& remoteConfig);
    void OnDestroy() override;

    // The mirrored keys in their order ("store_name" last), and whether each is stored as a float.
    static const std::vector<const char*>& MirroredKeys();
    static bool IsNumberKey(const std::string& key);

    bool initialized() const { return initialized_; }
    int saves() const { return saves_; }

private:
    void SaveNumber(const std::string& key, const ConfigValue& value);
    void SaveText(const std::string& key, const ConfigValue& value);
    void RefuseServedValue(const std::string& key, const ConfigValue& value,
                           const std::string& expected) const;

    bool initialized_ = false;
    bool activated_ = false;  // server values have been activated in this run
    uint64_t listener_ = 0;
    int saves_ = 0;
};
