#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/services/AnalyticsEvent.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/SandboxAnalyticsProfile.h"
#include "engine/services/SandboxSchedule.h"

// The sandbox analytics service: the dependency check answers the profile's status on the next frame; events
// are kept in memory (the most recent ones) and, once a data folder is given, appended to a JSON-lines file
// in it, one object per event:
//   {"time":1700000000,"name":"LevelProgression","parameters":{"LevelStarted":"LevelNo 3"}}
class SandboxAnalytics final : public IAnalytics, public Subsystem {
public:
    static constexpr size_t kKeptEvents = 1000;

    explicit SandboxAnalytics(SandboxAnalyticsProfile profile);
    ~SandboxAnalytics() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    using IAnalytics::LogEvent;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // Empty: memory only.
    void SetOutputFolder(const std::string& folder);
    const std::string& filePath() const { return filePath_; }
    std::vector<AnalyticsEvent> Events() const { return {events_.begin(), events_.end()}; }

    void BeginFrame() override { schedule_.RunDue(); }

private:
    SandboxAnalyticsProfile profile_;
    std::deque<AnalyticsEvent> events_;
    std::string filePath_;
    bool fileFailed_ = false;
    SandboxSchedule schedule_;
};
