/*
 * Holds the state the sandbox ads share and decides how each load request ends. DrawLoad takes the
 * delay and the outcome from the profile in force and the shared random numbers at the moment of
 * the request; it schedules nothing itself.
 */
#include "engine/services/SandboxAdContext.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

// The seed is read from the member, since the parameter has been moved from by then. This relies
// on profile_ being declared before random_.
SandboxAdContext::SandboxAdContext(SandboxProfile profile, std::shared_ptr<SandboxAdDisplay> display)
    : profile_(std::move(profile)), display_(std::move(display)), random_(profile_.seed) {}

bool SandboxAdContext::Windowed() {
    return Runtime::HasCurrent() && !Runtime::Current().headless();
}

SandboxLoadOutcome SandboxAdContext::DrawLoad(AdKind kind, const std::string& adUnitId) {
    const SandboxAdKindProfile& p = profile_.ad(kind);
    SandboxLoadOutcome outcome;
    outcome.delaySeconds = p.latencySeconds + random_.Range(0.0, p.latencySpreadSeconds);
    // This draw and the pick below are made even when the request is bound to fail, so an empty id
    // or a lost connection doesn't change how many draws a load makes.
    const bool filled = random_.Chance(p.fillRate);
    double total = 0;
    for (const auto& c : p.loadErrors)
        total += c.weight;
    const double pick = random_.Range(0.0, total);

    if (adUnitId.empty()) {
        outcome.error = AdError{1, "Invalid request: the ad unit id is empty."};
    } else if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        outcome.error = AdError{2, "Network error: the device is offline."};
    } else if (!filled) {
        // Walks the running sum of weights until it passes the pick. With weights 1 and 3 and a
        // pick of 2.5, the sums are 1 and 4, so the second error is chosen. The last error is the
        // fallback when no sum passes the pick, as when all weights are zero.
        double sum = 0;
        outcome.error = p.loadErrors.empty() ? AdError{3, "No fill."} : p.loadErrors.back().error;
        for (const auto& c : p.loadErrors) {
            sum += c.weight;
            if (c.weight > 0 && pick < sum) {
                outcome.error = c.error;
                break;
            }
        }
    }
    return outcome;
}
