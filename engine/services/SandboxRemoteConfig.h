#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/RemoteValuesLoader.h"
#include "engine/services/SandboxRemoteConfigProfile.h"
#include "engine/services/SandboxSchedule.h"
#include "engine/services/ServiceEvent.h"
#include "engine/services/ServiceWorker.h"

// The sandbox remote configuration service. The server values come from the profile's URL, file or
// inline values. Its latencies run on the frame clock's real time; reading a URL or a file is outside
// work (OutsideWork), done on a worker thread and answered at a frame start, so a stepped run gets the
// answer on the same frame however long the reading took. Every other answer comes on the next frame.
// With at least one update listener the source is polled every pollSeconds (real time): a file by its
// modification time, an address by fetching it again (backing off while the server fails). A change that
// alters values sends a real-time update with the changed keys; a file that went bad, or a server that
// stopped answering, sends an update carrying an error. Nothing is kept between runs. A fetch in flight
// when the service goes away is stopped, not waited for.
class SandboxRemoteConfig final : public IRemoteConfig, public Subsystem {
public:
    explicit SandboxRemoteConfig(SandboxRemoteConfigProfile profile);
    ~SandboxRemoteConfig() override;

    void SetDefaults(Defaults defaults, std::function<void()> onDone) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> onDone) override;
    FetchStatus LastFetchStatus() const override { return lastFetchStatus_; }
    void Activate(std::function<void(bool)> onDone) override;
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    ListenerId AddConfigUpdateListener(std::function<void(const ConfigUpdate&)> listener) override;
    void RemoveConfigUpdateListener(ListenerId id) override;

    void BeginFrame() override;

    const SandboxRemoteConfigProfile& profile() const { return profile_; }
    int sourceReads() const { return sourceReads_; }
    // Waits for the worker to finish what it was given (tests).
    void WaitForWorker() { worker_.WaitIdle(); }

private:
    using Values = std::map<std::string, std::string>;
    struct FileStamp {
        bool exists = false;
        long long modified = 0;
        long long size = 0;
        bool operator==(const FileStamp&) const = default;
    };

    // Next frame, on the main thread, unless this service is gone.
    void NextFrame(std::function<void()> done);
    // Reads the source (outside work for a URL or a file) and hands its result to done at a frame start.
    void ReadSource(std::function<void(RemoteValuesResult)> done);
    void ReadOutside(std::string what, std::function<RemoteValuesResult()> read,
                     std::function<void(RemoteValuesResult)> done);
    double ReadLimit() const;
    void Poll();
    std::function<RemoteValuesResult()> UrlReader() const;
    // A look at the watched file, as the worker answered it: its stamp, and its values when it changed.
    void ApplyFileLook(const std::string& answer);
    void ApplyPolled(RemoteValuesResult result);
    static FileStamp Stamp(const std::string& path);

    SandboxRemoteConfigProfile profile_;
    Values defaults_;
    Values active_;
    std::set<std::string> refused_;  // keys the active server set held in a form that cannot be read
    std::optional<Values> fetched_;  // fetched, waiting for Activate
    std::set<std::string> fetchedRefused_;
    FetchStatus lastFetchStatus_ = FetchStatus::Pending;
    std::optional<double> lastSuccessAt_;
    ServiceEvent<const ConfigUpdate&> updates_;
    FileStamp stamp_;
    double nextPollAt_ = 0;
    bool pollInFlight_ = false;
    int failedPolls_ = 0;  // of an address, in a row
    // Set when the service goes away: a fetch under way on the worker ends at once.
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    int sourceReads_ = 0;
    SandboxSchedule schedule_;
    std::set<uint64_t> outside_;  // outside work of this service not answered yet
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    ServiceWorker worker_{"remote configuration worker"};
};
