/*
 * Starts the game in a child process, collects what it writes to standard error through a pipe,
 * and turns that text into milliseconds by phase name. The path, settings folder and argument
 * array are ready before the fork, so the child has only to pin, redirect and exec. The collected
 * text serves twice: as the timeline when the exit status is zero, and as the error detail
 * otherwise.
 */
#include "bench/GameLaunch.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// The phases of a `--timings` listing: "   at ms   took ms   memory MiB   phase".
std::map<std::string, double> ReadPhases(const std::string& listing) {
    std::map<std::string, double> phases;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        double at = 0.0, took = 0.0, memory = 0.0;
        int consumed = 0;
        // `%n` stores the characters consumed and is not counted in the result, hence 3. A line
        // "1.0 14.2 80.5 scene build" gives "scene build" -> 14.2; lines without three leading
        // numbers are skipped, and a repeated phase keeps its first time.
        if (std::sscanf(line.c_str(), " %lf %lf %lf %n", &at, &took, &memory, &consumed) == 3 && consumed > 0)
            phases.emplace(line.substr(static_cast<size_t>(consumed)), took);
    }
    return phases;
}

// Keeps the first `cores` of the cores the benchmark may use.
void Pin(int cores) {
    cpu_set_t allowed, kept;
    CPU_ZERO(&kept);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    // With cores 2, 3 and 6 allowed and `cores` at 2, cores 2 and 3 are kept.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, &kept);
        ++taken;
    }
    sched_setaffinity(0, sizeof kept, &kept);
}

}  // namespace

std::string GameLaunch::GamePath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "hangar24").string();
}

std::map<std::string, double> GameLaunch::Run(const std::vector<std::string>& arguments, int cores,
                                              std::string* error) {
    const std::string game = GamePath();
    if (access(game.c_str(), X_OK) != 0) {
        *error = "no game binary at " + game + "; build the release preset's hangar24 too";
        return {};
    }
    // mkdtemp writes the final name into this array, so it must be writable.
    char folder[] = "/tmp/hangar24-launch-XXXXXX";
    if (!mkdtemp(folder)) {
        *error = "no temporary folder for the launch's settings";
        return {};
    }
    const std::string prefs = std::string(folder) + "/prefs.sqlite";
    std::vector<std::string> all = {game, "--timings", "--prefs", prefs};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of `all`, which must stay unchanged until the exec.
    std::vector<char*> argv;
    for (std::string& each : all)
        argv.push_back(each.data());
    argv.push_back(nullptr);

    int pipe_[2];
    if (pipe(pipe_) != 0) {
        *error = "no pipe for the launch's timings";
        return {};
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipe_[0]);
        close(pipe_[1]);
        std::filesystem::remove_all(folder);
        *error = "the game could not be started (no new process)";
        return {};
    }
    if (child == 0) {
        if (cores > 0) Pin(cores);
        dup2(pipe_[1], STDERR_FILENO);
        close(pipe_[0]);
        close(pipe_[1]);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit leaves the parent's buffered output and exit
        // handlers alone.
        _exit(127);
    }
    // While the parent holds a write end, the read loop below would never see the end of the pipe.
    close(pipe_[1]);
    std::string listing;
    char buffer[4096];
    // Read before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t got; (got = read(pipe_[0], buffer, sizeof buffer)) > 0;)
        listing.append(buffer, static_cast<size_t>(got));
    close(pipe_[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(folder);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the game's launch failed: " + listing.substr(0, 400);
        return {};
    }
    std::map<std::string, double> phases = ReadPhases(listing);
    if (phases.empty()) *error = "the game printed no start-up timeline";
    return phases;
}
