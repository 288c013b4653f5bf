#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/AnalyticsEvent.h"
#include "engine/services/DependencyStatus.h"

// The analytics event service. The dependency check runs off the main thread; its completion is
// posted to the main thread.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus status)> onDone) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

    void LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
        LogEvent(name, std::vector<AnalyticsParameter>{{parameterName, value}});
    }
};
