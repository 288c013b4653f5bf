#include "game/foundation/CrashLogLine.h"

#include "engine/services/Services.h"

void CrashLogLine(const std::string& line) {
    Services::CrashLog().Log(line);  // the crash log also writes it to the game's log
}
