/*
 * Feeds one breadcrumb ring through a sink that takes lines both directly from Log and from the
 * engine log it is registered with.
 */
#include "engine/services/SandboxCrashLog.h"

#include <filesystem>

#include "engine/core/Log.h"

// The members build on each other in declaration order: the profile sizes the ring, which the sink
// then shares.
SandboxCrashLog::SandboxCrashLog(SandboxCrashLogProfile profile)
    : profile_(std::move(profile)),
      ring_(std::make_shared<BreadcrumbRing>(static_cast<size_t>(profile_.breadcrumbs))),
      sink_(std::make_shared<CrashLogSink>(ring_)) {
    ::Log::AddSink(sink_);
}

SandboxCrashLog::~SandboxCrashLog() {
    ::Log::RemoveSink(sink_);
}

void SandboxCrashLog::Log(const std::string& line) {
    sink_->Record("breadcrumb", line);
    ::Log::Debug("crashlog", line);  // below error level, so the sink does not take it twice
}

void SandboxCrashLog::SetOutputFolder(const std::string& folder) {
    sink_->SetFilePath(folder.empty() ? std::string()
                                      : (std::filesystem::path(folder) / profile_.fileName).string());
}
