#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/ConfigUpdate.h"
#include "engine/services/ConfigValue.h"
#include "engine/services/FetchStatus.h"

// The remote configuration service. Its work is done off the main thread; every completion and every
// real-time update is posted to the main thread and runs there at the start of a frame.
class IRemoteConfig {
public:
    using Defaults = std::map<std::string, ConfigValue>;
    using ListenerId = uint64_t;

    virtual ~IRemoteConfig() = default;

    virtual void SetDefaults(Defaults defaults, std::function<void()> onDone) = 0;
    // Goes to the server unless the last successful fetch is younger than cacheExpirationSeconds.
    // Fetched values wait for Activate.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus status)> onDone) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the fetched values active; activated is false when there was nothing new to activate.
    virtual void Activate(std::function<void(bool activated)> onDone) = 0;

    // The active server value, else the default, else the static empty value.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;

    virtual ListenerId AddConfigUpdateListener(std::function<void(const ConfigUpdate&)> listener) = 0;
    virtual void RemoveConfigUpdateListener(ListenerId id) = 0;
};
