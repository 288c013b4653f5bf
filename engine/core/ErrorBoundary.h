#pragma once
#include <exception>
#include <string>

// Every hook, sequence step and delayed call runs inside one of these: an error ends that callback
// with one log line, never the game.
class ErrorBoundary {
public:
    template <class F>
    static bool Run(const std::string& where, F&& callback) {
        try {
            callback();
            return true;
        } catch (...) {
            Report(where, std::current_exception());
            return false;
        }
    }
    static void Report(const std::string& where, std::exception_ptr error);
    static int ReportedCount();  // for tests and the crash log's breadcrumbs
};
