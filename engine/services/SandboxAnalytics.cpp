/*
 * Answers the dependency check from a schedule that BeginFrame runs, and records events in a
 * bounded queue and, when a folder is set, a file. A failed append stops file writing until
 * SetOutputFolder is called again, while the queue goes on taking events.
 */
#include "engine/services/SandboxAnalytics.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/WholeLineAppend.h"

SandboxAnalytics::SandboxAnalytics(SandboxAnalyticsProfile profile) : profile_(std::move(profile)) {}

SandboxAnalytics::~SandboxAnalytics() = default;

void SandboxAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    // The lambda captures a copy of the status, so it doesn't depend on profile_ when it runs.
    schedule_.After(0, [status = profile_.dependencyStatus, onDone = std::move(onDone)] {
        if (onDone) onDone(status);
    });
}

void SandboxAnalytics::SetOutputFolder(const std::string& folder) {
    filePath_ = folder.empty() ? std::string() : (std::filesystem::path(folder) / profile_.fileName).string();
    fileFailed_ = false;
}

void SandboxAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsEvent event{DeviceClock::Now(), name, parameters};
    if (!filePath_.empty() && !fileFailed_) {
        nlohmann::json line = {
            {"time", event.unixSeconds}, {"name", name}, {"parameters", nlohmann::json::object()}};
        // Each value keeps its own JSON type; when a parameter name repeats, the last value wins
        // in the file.
        for (const auto& p : parameters)
            std::visit([&](const auto& value) { line["parameters"][p.name] = value; }, p.value);
        // The error is ignored because a missing folder makes the append below fail, and that is
        // logged.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(filePath_).parent_path(), ignored);
        // Invalid UTF-8 in a name is replaced rather than thrown over.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
        std::string error;
        if (!WholeLineAppend::To(filePath_, text, error)) {
            fileFailed_ = true;
            Log::Error("services", "analytics: events cannot be written to '" + filePath_ + "' (" + error +
                                       "); they are kept in memory only from now on");
        }
    }
    events_.push_back(std::move(event));
    // One event leaves for each one over the limit: the 1001st pushes out the oldest.
    if (events_.size() > kKeptEvents) events_.pop_front();
}
