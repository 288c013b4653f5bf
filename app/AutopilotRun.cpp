/*
 * Creates the autopilot's object, marks it to survive scene loads and hands over the callback
 * before returning the component.
 */
#include "app/AutopilotRun.h"

#include "app/Autopilot.h"
#include "engine/core/Runtime.h"

Autopilot* InstallAutopilot(Runtime& runtime, std::function<void(const AutopilotResult&)> onFinished) {
    GameObject* pilot = runtime.CreateObject("Autopilot");
    runtime.KeepAcrossLoads(pilot);
    auto* autopilot = pilot->AddComponent<Autopilot>();
    autopilot->onFinished = std::move(onFinished);
    return autopilot;
}
