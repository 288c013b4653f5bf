/*
 * Keeps what the game can ask about its device in one process-wide record, and hands links to a
 * program that opens them. The getters and setters work straight on that record. OpenURL vets a
 * link, notes it, collects children that have finished, then starts a new one. The ids of started
 * children stay in the record until they are collected, even across a reset.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <strings.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebLink.h"
#endif

extern char** environ;

namespace {

int DetectMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product is taken in long long, since it can pass 32 bits: 1048576 pages of 4096 bytes
    // make 4096 MB. The result 0 means the size is unknown.
    return int((long long)pages * pageSize / (1024 * 1024));
}

std::string DetectDeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.machine;
}

// The member initialisers run the detection, so each fresh ApplicationState asks the machine
// again; ResetToDefaults relies on this.
struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string identifier = "com.hangar24.game";
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    int memoryMB = DetectMemoryMB();
    std::string deviceModel = DetectDeviceModel();
    int sleepTimeout = Application::SystemSetting;
    std::string lastOpenedURL;
    bool openURLRecordOnly = false;
    std::vector<std::string> opener = {"xdg-open"};
    std::vector<pid_t> openers;  // started and not yet reaped
    bool quitRequested = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The length test above must come first; the count then limits the comparison to the prefix,
    // so the view needs no terminator.
    return strncasecmp(text.c_str(), prefix.data(), prefix.size()) == 0;
}

// The schemes a game may send the player to: web pages and the two app stores.
bool HasAllowedScheme(const std::string& url) {
    for (std::string_view scheme : {"http://", "https://", "market://", "itms-apps://"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

bool HasSpaceOrControl(const std::string& url) {
    // Read as unsigned, so UTF-8 bytes from 0x80 up don't turn negative and count as control
    // characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return true;
    }
    return false;
}

void ReapFinishedOpeners() {
    auto& openers = State().openers;
    std::erase_if(openers, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it in the list. ECHILD means
        // there is no such child left to wait for, so its id is dropped.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

bool SpawnOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
    return WebOpenLink(url);  // a page has no programs to start: the browser opens a tab
#else
    std::vector<std::string> words = State().opener;
    words.push_back(url);
    // These pointers lead into the strings of `words`, which must stay unchanged until the spawn
    // call returns.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, and looks the program up in
    // PATH.
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("platform", "could not start " + words[0] + " to open a link: " + std::strerror(error));
        return false;
    }
    State().openers.push_back(pid);
    return true;
#endif
}

}  // namespace

RuntimePlatform Application::Platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

const std::string& Application::Identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}

NetworkReachability Application::InternetReachability() {
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    State().reachability = reachability;
}

int Application::SystemMemorySizeMB() {
    return State().memoryMB;
}
void Application::SetSystemMemorySizeMB(int megabytes) {
    State().memoryMB = megabytes;
}

const std::string& Application::DeviceModel() {
    return State().deviceModel;
}
void Application::SetDeviceModel(std::string model) {
    State().deviceModel = std::move(model);
}

int Application::SleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

bool Application::OpenURL(const std::string& url) {
    if (!HasAllowedScheme(url)) {
        Log::Warning("platform", "refused to open a link that is not http, https or a store link: " + url);
        return false;
    }
    if (HasSpaceOrControl(url)) {
        Log::Warning("platform", "refused to open a link with spaces or control characters: " + url);
        return false;
    }
    // Noted before anything starts, so record-only runs and failed starts leave it behind as well.
    State().lastOpenedURL = url;
    Log::Info("platform", "open link " + url);
    if (State().openURLRecordOnly) return true;
    ReapFinishedOpeners();
    // A failed start is logged but doesn't change the result, which only tells that the link was
    // accepted.
    SpawnOpener(url);
    return true;
}

const std::string& Application::LastOpenedURL() {
    return State().lastOpenedURL;
}
void Application::SetOpenURLRecordOnly(bool recordOnly) {
    State().openURLRecordOnly = recordOnly;
}

void Application::SetURLOpener(std::vector<std::string> command) {
    // With no words at all, the link itself would become argv[0], the program to run.
    if (command.empty()) command = {"xdg-open"};
    State().opener = std::move(command);
}

void Application::WaitForOpeners() {
    for (pid_t pid : State().openers) {
        int status = 0;
        // A signal can break off the wait with EINTR, so only that error tries again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    State().openers.clear();
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}

void Application::ResetToDefaults() {
    std::vector<pid_t> stillRunning = std::move(State().openers);  // they are still ours to reap
    State() = ApplicationState{};
    State().openers = std::move(stillRunning);
}
