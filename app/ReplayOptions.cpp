/*
 * Builds a replay's options by parsing the recorded command line afresh, then overwriting what
 * belongs to the watcher.
 */
#include "app/ReplayOptions.h"

#include "app/FlightRecording.h"

std::optional<AppOptions> OptionsForReplay(const AppOptions& given, std::string* error) {
    auto recording = FlightRecording::ReadFrom(given.replayPath, error);
    if (!recording) return std::nullopt;
    CommandLineResult recorded = ParseCommandLine(recording->start.args);
    if (!recorded.ok()) {
        if (error) *error = "the recording's command line: " + recorded.error;
        return std::nullopt;
    }
    AppOptions replay = std::move(recorded.options);
    replay.replayPath = given.replayPath;
    replay.verify = given.verify;
    replay.window = given.window;
    // Without --window the replay is headless, even if the recorded run had a window.
    replay.headless = !given.window;
    replay.prefsPath = given.prefsPath;
    replay.timings = given.timings;
    // Left in place, the recorded paths would have the replay write those outputs again.
    replay.recordPath.clear();
    replay.screenshotPath.clear();
    // Moved from last, once its arguments have been parsed.
    replay.replay = std::make_shared<const FlightRecording>(std::move(*recording));
    return replay;
}
