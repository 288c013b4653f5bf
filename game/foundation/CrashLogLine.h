#pragma once
#include <string>

// Writes one line to the crash log, the breadcrumbs read after a player's crash report.
void CrashLogLine(const std::string& line);
