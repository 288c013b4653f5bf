/*
 * Turns a caught exception into one error log line and counts it.
 */
#include "engine/core/ErrorBoundary.h"

#include <atomic>

#include "engine/core/Log.h"

namespace {
std::atomic<int> reported{0};
}

void ErrorBoundary::Report(const std::string& where, std::exception_ptr error) {
    ++reported;
    std::string what = "unknown error";
    try {
        // Rethrowing gives access to the exception's type; one not derived from std::exception
        // keeps the default text.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("core", where + ": " + what);
}

int ErrorBoundary::ReportedCount() {
    return reported.load();
}
