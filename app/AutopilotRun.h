#pragma once
#include <functional>

#include "app/AutopilotResult.h"

class Autopilot;
class Runtime;

// Puts an autopilot in the world, kept across scene loads, that calls back once when the level ends.
Autopilot* InstallAutopilot(Runtime& runtime, std::function<void(const AutopilotResult&)> onFinished);
