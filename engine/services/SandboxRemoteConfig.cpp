#include "engine/services/SandboxRemoteConfig.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/OutsideWork.h"
#include "engine/services/RemoteValuesAnswer.h"
#include "engine/services/RemoteValuesLoader.h"

SandboxRemoteConfig::SandboxRemoteConfig(SandboxRemoteConfigProfile profile) : profile_(std::move(profile)) {}

SandboxRemoteConfig::~SandboxRemoteConfig() {
    stopping_->store(true);  // the worker's join below waits a moment, not for a slow server
    alive_.reset();          // answers that have not been applied yet are dropped
    for (uint64_t ticket : outside_)
        OutsideWork::Cancel(ticket);
}

void SandboxRemoteConfig::NextFrame(std::function<void()> done) {
    std::weak_ptr<int> alive = alive_;
    schedule_.After(0, [alive, done = std::move(done)] {
        if (!alive.expired() && done) done();
    });
}

// The caller's callbacks never leave the main thread: the worker sees only the reading work and hands
// back its answer as text, which is what a recording keeps.
void SandboxRemoteConfig::ReadSource(std::function<void(RemoteValuesResult)> done) {
    if (profile_.failFetch || (profile_.url.empty() && profile_.file.empty())) {
        RemoteValuesResult result =
            profile_.failFetch
                ? RemoteValuesResult{false, {}, "the sandbox profile makes every fetch fail", {}}
                : RemoteValuesResult{true, profile_.values, {}, {}};
        NextFrame(
            [result = std::move(result), done = std::move(done)]() mutable { done(std::move(result)); });
        return;
    }
    const bool fromUrl = !profile_.url.empty();
    std::function<RemoteValuesResult()> read =
        fromUrl ? UrlReader() : [file = profile_.file] { return RemoteValuesLoader::FromFile(file); };
    ReadOutside("the remote values from " + (fromUrl ? profile_.url : profile_.file), std::move(read),
                std::move(done));
}

// The fetch bounds itself (one deadline for the whole of it); a second more covers the worker's hand-over.
double SandboxRemoteConfig::ReadLimit() const {
    return profile_.url.empty() ? 5.0 : profile_.timeoutSeconds + 1.0;
}

void SandboxRemoteConfig::ReadOutside(std::string what, std::function<RemoteValuesResult()> read,
                                      std::function<void(RemoteValuesResult)> done) {
    const double limit = ReadLimit();
    auto ticket = std::make_shared<uint64_t>(0);
    std::weak_ptr<int> alive = alive_;
    *ticket = OutsideWork::Start(
        what, limit,
        [this, read = std::move(read)](OutsideWork::Answer answer) {
            worker_.Submit([read, answer] { answer(RemoteValuesAnswer::Write(read())); });
        },
        [this, alive, ticket, done = std::move(done)](const std::string& answer) {
            if (alive.expired()) return;
            outside_.erase(*ticket);
            done(RemoteValuesAnswer::Read(answer));
        });
    outside_.insert(*ticket);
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
    NextFrame([this, text = std::move(text), onDone = std::move(onDone)] {
        defaults_ = text;
        if (onDone) onDone();
    });
}

void SandboxRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> onDone) {
    const bool cached = lastSuccessAt_ && SandboxSchedule::Now() - *lastSuccessAt_ < cacheExpirationSeconds;
    if (cached) {
        NextFrame([onDone = std::move(onDone)] {
            if (onDone) onDone(FetchStatus::Success);
        });
        return;
    }
    lastFetchStatus_ = FetchStatus::Pending;
    std::weak_ptr<int> alive = alive_;
    schedule_.After(profile_.fetchSeconds, [this, alive, onDone = std::move(onDone)] {
        if (alive.expired()) return;
        ++sourceReads_;
        ReadSource([this, onDone](RemoteValuesResult result) {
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
    NextFrame([this, onDone = std::move(onDone)] {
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
    // The set merges both layers, so a key present in each is listed once, and the result is
    // sorted.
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
        // Only changes made from now on count as updates. (Only the worker's looks decide what a poll
        // reads, and they are outside answers: a replay never depends on this stamp.)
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
    // Filled in only after both queries succeed, so a file that cannot be examined gives the blank
    // stamp. Its vanishing and its return therefore both show up as changes.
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

// Each look at the watched file is outside work: the worker compares its stamp with the last one and
// reads it only when it changed; the answer says which.
void SandboxRemoteConfig::Poll() {
    const bool fromUrl = !profile_.url.empty();
    if (updates_.listenerCount() == 0 || pollInFlight_ || (!fromUrl && profile_.file.empty())) return;
    if (SandboxSchedule::Now() < nextPollAt_) return;
    // A server that fails is asked less and less often (up to 64 times the interval), so an outage costs
    // a log line a minute rather than one a second.
    nextPollAt_ = SandboxSchedule::Now() + profile_.pollSeconds * double(1 << std::min(failedPolls_, 6));
    pollInFlight_ = true;
    if (fromUrl) {
        ++sourceReads_;
        ReadOutside("the remote values from " + profile_.url, UrlReader(), [this](RemoteValuesResult result) {
            pollInFlight_ = false;
            ApplyPolled(std::move(result));
        });
        return;
    }
    // Each look at the watched file is outside work too: the worker compares its stamp with the last
    // one and reads it only when it changed; the answer says which.
    auto ticket = std::make_shared<uint64_t>(0);
    std::weak_ptr<int> alive = alive_;
    *ticket = OutsideWork::Start(
        "a look at " + profile_.file, ReadLimit(),
        [this, file = profile_.file, before = stamp_](OutsideWork::Answer answer) {
            worker_.Submit([file, before, answer] {
                const FileStamp now = Stamp(file);
                nlohmann::json out = {{"stamp", {now.exists, now.modified, now.size}}};
                if (now != before)
                    out["result"] =
                        nlohmann::json::parse(RemoteValuesAnswer::Write(RemoteValuesLoader::FromFile(file)));
                answer(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            });
        },
        [this, alive, ticket](const std::string& answer) {
            if (alive.expired()) return;
            outside_.erase(*ticket);
            pollInFlight_ = false;
            ApplyFileLook(answer);
        });
    outside_.insert(*ticket);
}

void SandboxRemoteConfig::ApplyFileLook(const std::string& answer) {
    const nlohmann::json in = nlohmann::json::parse(answer, nullptr, false);
    const nlohmann::json* stamp = in.is_object() && in.contains("stamp") ? &in["stamp"] : nullptr;
    if (stamp && stamp->is_array() && stamp->size() == 3 && (*stamp)[0].is_boolean() &&
        (*stamp)[1].is_number_integer() && (*stamp)[2].is_number_integer())
        stamp_ =
            FileStamp{(*stamp)[0].get<bool>(), (*stamp)[1].get<long long>(), (*stamp)[2].get<long long>()};
    if (!in.is_object() || !in.contains("result")) return;
    ++sourceReads_;
    ApplyPolled(RemoteValuesAnswer::Read(in["result"].dump()));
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
