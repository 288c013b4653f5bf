#include "game/foundation/CrashLogLine.h"

#include "engine/core/Log.h"

void CrashLogLine(const std::string& line) {
    Log::Error("crashlog", line);
}
