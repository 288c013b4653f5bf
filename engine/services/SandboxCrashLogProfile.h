#pragma once
#include <string>

// How many breadcrumb lines the sandbox crash log keeps and its file in the data folder.
struct SandboxCrashLogProfile {
    int breadcrumbs = 64;
    std::string fileName = "crash_log.txt";
};
