#include "engine/services/SandboxRemoteConfig.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/RemoteValuesLoader.h"

SandboxRemoteConfig::SandboxRemoteConfig(SandboxRemoteConfigProfile profile) : profile_(std::move(profile)) {}

SandboxRemoteConfig::~SandboxRemoteConfig() {
    stopping_->store(true);  // the worker's join below waits a moment, not for a slow server
    alive_.reset();          // posted results that have not run yet are dropped
}

// The caller's callbacks never leave the main thread: the worker sees only the reading work and hands
// back its result under a job number.
void SandboxRemoteConfig::OffMainThread(std::function<RemoteValuesResult()> work,
                                        std::function<void(RemoteValuesResult)> done) {
    const uint64_t job = nextJob_++;
    waiting_[job] = std::move(done);
    std::weak_ptr<int> alive = alive_;
    worker_.Submit([this, alive, job, work = std::move(work)] {
        RemoteValuesResult result = work ? work() : RemoteValuesResult{true, {}, {}, {}};
        MainThreadQueue::Post([this, alive, job, result = std::move(result)]() mutable {
            if (alive.expired()) return;
            auto it = waiting_.find(job);
            if (it == waiting_.end()) return;
            auto done = std::move(it->second);
            waiting_.erase(it);
            if (done) done(std::move(result));
        });
    });
}

std::function<RemoteValuesResult()> SandboxRemoteConfig::SourceReader() const {
    if (profile_.failFetch)
        return [] { return RemoteValuesResult{false, {}, "the sandbox profile makes every fetch fail", {}}; };
    if (!profile_.url.empty()) return UrlReader();
    if (!profile_.file.empty()) return [file = profile_.file] { return RemoteValuesLoader::FromFile(file); };
    return [values = profile_.values] { return RemoteValuesResult{true, values, {}, {}}; };
}

std::function<RemoteValuesResult()> SandboxRemoteConfig::UrlReader() const {
    return [url = profile_.url, timeout = profile_.timeoutSeconds, stopping = stopping_] {
        return RemoteValuesLoader::FromUrl(url, timeout, stopping.get());
    };
}

void SandboxRemoteConfig::SetDefaults(Defaults defaults, std::function<void()> onDone) {
    Values text;
    for (const auto& [key, value] : defaults)
        text[key] = value.StringValue();
    OffMainThread(nullptr, [this, text = std::move(text), onDone = std::move(onDone)](RemoteValuesResult) {
        defaults_ = text;
        if (onDone) onDone();
    });
}

void SandboxRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> onDone) {
    const bool cached = lastSuccessAt_ && SandboxSchedule::Now() - *lastSuccessAt_ < cacheExpirationSeconds;
    if (cached) {
        OffMainThread(nullptr, [onDone = std::move(onDone)](RemoteValuesResult) {
            if (onDone) onDone(FetchStatus::Success);
        });
        return;
    }
    lastFetchStatus_ = FetchStatus::Pending;
    std::weak_ptr<int> alive = alive_;
    schedule_.After(profile_.fetchSeconds, [this, alive, onDone = std::move(onDone)] {
        if (alive.expired()) return;
        ++sourceReads_;
        OffMainThread(SourceReader(), [this, onDone](RemoteValuesResult result) {
            if (result.ok) {
                fetched_ = std::move(result.values);
                fetchedRefused_ = std::move(result.refused);
                lastFetchStatus_ = FetchStatus::Success;
                lastSuccessAt_ = SandboxSchedule::Now();
            } else {
                lastFetchStatus_ = FetchStatus::Failure;
            }
            if (onDone) onDone(lastFetchStatus_);
        });
    });
}

void SandboxRemoteConfig::Activate(std::function<void(bool)> onDone) {
    OffMainThread(nullptr, [this, onDone = std::move(onDone)](RemoteValuesResult) {
        const bool activated = fetched_.has_value();
        if (fetched_) {
            active_ = std::move(*fetched_);
            fetched_.reset();
            refused_ = std::move(fetchedRefused_);
            fetchedRefused_.clear();
        }
        if (onDone) onDone(activated);
    });
}

ConfigValue SandboxRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end())
        return ConfigValue(it->second).WithSource(ConfigValueSource::Remote);
    const bool refused = refused_.count(key) > 0;
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second)
            .WithSource(refused ? ConfigValueSource::Refused : ConfigValueSource::Default);
    return refused ? ConfigValue().WithSource(ConfigValueSource::Refused) : ConfigValue();
}

std::vector<std::string> SandboxRemoteConfig::Keys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : defaults_)
        keys.insert(key);
    for (const auto& [key, value] : active_)
        keys.insert(key);
    return {keys.begin(), keys.end()};
}

IRemoteConfig::ListenerId SandboxRemoteConfig::AddConfigUpdateListener(
    std::function<void(const ConfigUpdate&)> listener) {
    const bool first = updates_.listenerCount() == 0;
    const ListenerId id = updates_.Add(std::move(listener));
    if (id && first && (!profile_.url.empty() || !profile_.file.empty())) {
        // Only changes made from now on count as updates.
        if (profile_.url.empty()) stamp_ = Stamp(profile_.file);
        nextPollAt_ = SandboxSchedule::Now() + profile_.pollSeconds;
    }
    return id;
}

void SandboxRemoteConfig::RemoveConfigUpdateListener(ListenerId id) {
    updates_.Remove(id);
}

SandboxRemoteConfig::FileStamp SandboxRemoteConfig::Stamp(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return stamp;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<long long>(size);
    stamp.modified = static_cast<long long>(modified.time_since_epoch().count());
    return stamp;
}

void SandboxRemoteConfig::BeginFrame() {
    std::shared_ptr<int> keep = alive_;
    schedule_.RunDue();
    Poll();
}

void SandboxRemoteConfig::Poll() {
    const bool fromUrl = !profile_.url.empty();
    if (updates_.listenerCount() == 0 || pollInFlight_ || (!fromUrl && profile_.file.empty())) return;
    if (SandboxSchedule::Now() < nextPollAt_) return;
    // A server that fails is asked less and less often (up to 64 times the interval), so an outage costs
    // a log line a minute rather than one a second.
    nextPollAt_ = SandboxSchedule::Now() + profile_.pollSeconds * double(1 << std::min(failedPolls_, 6));
    if (!fromUrl) {
        const FileStamp now = Stamp(profile_.file);
        if (now == stamp_) return;
        stamp_ = now;
    }
    pollInFlight_ = true;
    ++sourceReads_;
    std::function<RemoteValuesResult()> read =
        fromUrl ? UrlReader() : [file = profile_.file] { return RemoteValuesLoader::FromFile(file); };
    OffMainThread(std::move(read), [this](RemoteValuesResult result) {
        pollInFlight_ = false;
        ApplyPolled(std::move(result));
    });
}

void SandboxRemoteConfig::ApplyPolled(RemoteValuesResult result) {
    ConfigUpdate update;
    if (!result.ok) {
        // A file is read again only once it changed, so each failure is news; an address is asked again
        // and again, and only its first failure in a row is.
        const bool news = profile_.url.empty() || failedPolls_ == 0;
        ++failedPolls_;
        if (!news) return;
        update.errorCode = 1;
        update.errorMessage = result.error;
        updates_.Invoke(update);
        return;
    }
    failedPolls_ = 0;
    const Values& before = fetched_ ? *fetched_ : active_;
    std::set<std::string> changed;
    for (const auto& [key, value] : result.values)
        if (auto it = before.find(key); it == before.end() || it->second != value) changed.insert(key);
    for (const auto& [key, value] : before)
        if (!result.values.count(key)) changed.insert(key);
    const std::set<std::string>& refusedBefore = fetched_ ? fetchedRefused_ : refused_;
    for (const std::string& key : result.refused)
        if (!refusedBefore.count(key)) changed.insert(key);
    for (const std::string& key : refusedBefore)
        if (!result.refused.count(key)) changed.insert(key);
    if (changed.empty()) return;
    fetched_ = std::move(result.values);
    fetchedRefused_ = std::move(result.refused);
    lastFetchStatus_ = FetchStatus::Success;
    lastSuccessAt_ = SandboxSchedule::Now();
    update.updatedKeys.assign(changed.begin(), changed.end());
    updates_.Invoke(update);
}
