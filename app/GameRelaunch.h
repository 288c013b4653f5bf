#pragma once
#include <memory>
#include <string>

#include "content/scenes/ServicesSetup.h"

class Runtime;
struct GameData;

// Ends the running game and starts it again in the same process, as a player closing the app and
// opening it later would: every object goes (those kept across scenes too), the stored settings are
// closed and read again from their file, and the platform services start afresh.
class GameRelaunch {
public:
    GameRelaunch(Runtime& runtime, std::shared_ptr<const GameData> data, ServicesSetup services,
                 std::string prefsPath)
        : runtime_(runtime),
          data_(std::move(data)),
          services_(std::move(services)),
          prefsPath_(std::move(prefsPath)) {}

    // killed: the process ends abruptly, so only what was already committed to the file remains;
    // otherwise the game closes as a player leaving it does, everything saved.
    void Close(bool killed);
    // Reads the settings file again and starts the services; the scene is the caller's to load.
    // Returns what went wrong, or empty.
    std::string Open();

private:
    Runtime& runtime_;
    std::shared_ptr<const GameData> data_;
    ServicesSetup services_;
    std::string prefsPath_;
};
