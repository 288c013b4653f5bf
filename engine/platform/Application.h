#pragma once
#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RuntimePlatform.h"

// What the game may ask of the application and the device it runs on. Every fact has a setter so that tests
// (and the command line) can play any device; ResetToDefaults() restores what this machine reports.
// Main thread only, like the rest of the game.
class Application {
public:
    // Screen sleep timeouts with a special meaning; any other value is seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static RuntimePlatform Platform();  // Android unless set otherwise: the game is built for phones
    static void SetPlatform(RuntimePlatform platform);

    static const std::string& Identifier();  // the store identifier, "com.hangar24.game"
    static void SetIdentifier(std::string identifier);

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int SystemMemorySizeMB();  // physical memory of the device
    static void SetSystemMemorySizeMB(int megabytes);

    static const std::string& DeviceModel();
    static void SetDeviceModel(std::string model);

    static int SleepTimeout();  // NeverSleep, SystemSetting or seconds; the window layer applies it
    static void SetSleepTimeout(int timeout);

    // Opens an http(s) page or a store link (market://, itms-apps://) with the system's opener, started
    // directly (never through a shell) with the link as its one argument. Other schemes and links with
    // spaces or control characters are refused with a log line. Returns whether the link was accepted.
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();  // the last accepted link, whether or not it was spawned
    // Record accepted links without starting anything: for tests and headless runs.
    static void SetOpenURLRecordOnly(bool recordOnly);
    // The program and leading arguments that open a link; the link is appended. Default: xdg-open.
    static void SetURLOpener(std::vector<std::string> command);
    // Waits for every opener started so far to exit (tests; openers are reaped as they go otherwise).
    static void WaitForOpeners();

    static void Quit();  // asks the runtime to end after the current frame
    static bool IsQuitRequested();

    static void ResetToDefaults();
};
