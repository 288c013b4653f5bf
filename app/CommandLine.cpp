/*
 * Turns the argument list into AppOptions, or into an error message for the first thing wrong.
 * ParseCommandLine walks the arguments once from left to right, with ParseNumber refusing any
 * number that has text left over, and each branch checks its own value's form and range. Rules
 * that involve several options wait until the whole list has been read, so options may come in any
 * order. The word "prefs" ends the walk early and hands the rest to the settings command. The help
 * text is a fixed string, separate from the parsing, so a changed option or range has to be edited
 * in both places.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/foundation/LevelRange.h"

namespace {

// Succeeds only when the whole text is one number. A failed floating-point parse leaves `out`
// alone, but a failed integer parse may already have written to it: "5s" stores 5 and returns
// false. Callers therefore parse into a local and copy it to the options after the checks.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // Decimal only: "0x10" is not sixteen seconds, nor is " 5" or "5s" five.
        double v = 0;
        auto [end, ec] =
            std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
        // from_chars also reads "inf" and "nan" as numbers. Without the finite test a NaN would
        // pass range checks such as `s < 0`, because every ordered comparison with NaN is false.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // Out-of-range numbers come back with an error code instead of wrapping, so "99999999999"
        // is refused for a 32-bit int. A leading plus sign is refused as well.
        return ec == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace

std::string CommandLineHelp() {
    return "usage: hangar24 [options]\n"
           "       hangar24 [--prefs PATH] prefs list | get KEY | set KEY int|float|text VALUE\n"
           "\n"
           "options:\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             run without a window, sound or rendering\n"
           "  --prefs PATH           the stored settings file (default: the data folder's)\n"
           "  --seed N               seed for random numbers, for repeatable runs\n"
           "  --fps N                frames per second (headless: the simulated frame rate)\n"
           "  --scene NAME           start in this scene instead of the splash screen\n"
           "  --quit-after SECONDS   quit after this much game time\n"
           "  --platform NAME        android (default), ios or desktop\n"
           "  --screenshot PATH      write a PNG of the frame at --at seconds and exit\n"
           "  --at SECONDS           when to take the screenshot (default 1)\n"
           "  --level N              store N as the selected level first\n"
           "  --plane N              store N as the selected plane first\n"
           "  --autopilot            fly the selected level to its end, print one JSON line, exit\n"
           "  --pilot NAME           with --autopilot: who holds the stick, expert (default) or novice\n"
           "                         (a new player's thumb: late, coarse moves, overshooting)\n"
           "  --timings              print each phase of the launch with its milliseconds (stderr)\n"
           "  --msaa N               multisampled edges: 0, 2, 4 or 8 samples (default: 4 on a GPU,\n"
           "                         none on a software renderer)\n"
           "  --render-scale S       draw the 3D world at S (0.25 to 1) of the window's pixels on each\n"
           "                         axis, the interface at all of them (default: chosen from the frame\n"
           "                         times while playing in a window; 1 for screenshots and scripts)\n"
           "  --size WxH             the window's size (default 1280x720; headless runs lay out for it\n"
           "                         too), e.g. 1024x768 or 1560x720 for other screen shapes\n"
           "  --ads PROFILE          how the sandbox ad network behaves: a profile of "
           "content/data/ad_profiles\n"
           "                         (fill, nofill, loadfail, showfail, slow, neverclose, clicky, notready,\n"
           "                         consentform, consentdenied) or a .json file\n"
           "  --remote-config SRC    remote values from a JSON file (watched for changes) or an https://\n"
           "                         address (polled; plain http only from 127.0.0.1 or localhost)\n"
           "  --offline              the device has no internet: every ad takes its no-ad path\n"
           "  --scenario FILE        play a scenario script on the game, headless unless --window or\n"
           "                         SDL_VIDEODRIVER=offscreen; exit 0 if every step held, 1 if one did "
           "not,\n"
           "                         2 if the script has an error (the README lists the steps)\n"
           "  --window               with --scenario: show the run in a window, at the wall clock's pace\n"
           "  --clock-offset SECONDS move the device clock by this many seconds (negative: back)\n"
           "  --device-clock UNIX    the device clock at start, in Unix seconds (a repeatable run)\n"
           "  --campaign             with --autopilot: play the whole game as a new player from the\n"
           "                         splash screen, one JSON line per flight, exit 0 once all 24 are done\n"
           "  --persona NAME         with --campaign: thrifty never watches a video, watcher watches\n"
           "                         every one offered (without it: plays as the campaign always has)\n"
           "  --gallery FOLDER       render every model into PNGs in FOLDER and exit\n"
           "  --record FILE          write a recording of the run to FILE when it ends (everything that\n"
           "                         entered it: frame times, input, outside answers, the start)\n"
           "  --replay FILE          play a recording back headless (or with --window) on fresh settings\n"
           "                         (--prefs names a new file for them), then exit\n"
           "  --verify               with --replay: compare the world with the recording every second and\n"
           "                         name the first frame and object where they part (exit 1)\n";
}

// Stops at the first error, with the options read up to that point still in the result. An option
// given twice keeps its last value. --help and --version only set flags, so a mistake further
// along is still reported.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions& o = result.options;
    o.args = args;
    // Sets the message and returns a copy of the result, so a branch can report and leave in a
    // single `return fail(...)`.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    // Remembered for the check after the loop, since --campaign may come later in the list than
    // --persona.
    bool personaGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after this word goes to the settings command unparsed, and the checks after
        // the loop are skipped. Options before it count: in `--prefs p prefs get K` the word is at
        // index 2, so the arguments kept are `get` and `K`.
        if (arg == "prefs") {
            o.prefsCommand = true;
            o.prefsArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            return result;
        }
        // Takes the next argument and moves `i` onto it, so the loop's own step then passes over
        // it. At the end of the list it returns false and leaves `out` as it was. The argument is
        // taken whatever it begins with, which is what lets --clock-offset accept -60.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // Fresh for each argument, so when a value is missing the message shows '' and not the
        // value of an earlier option.
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--pilot") {
            if (!value(v) || (v != "novice" && v != "expert"))
                return fail("hangar24: --pilot must be novice or expert, got '" + v + "'");
            // Assigned both ways, so a later `--pilot expert` undoes an earlier `--pilot novice`.
            o.novicePilot = v == "novice";
        } else if (arg == "--timings") {
            o.timings = true;
        } else if (arg == "--msaa") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || (n != 0 && n != 2 && n != 4 && n != 8))
                return fail("hangar24: --msaa needs 0, 2, 4 or 8 samples, got '" + v + "'");
            o.msaa = n;
        } else if (arg == "--render-scale") {
            double s = 0.0;
            if (!value(v) || !ParseNumber(v, s) || !(s >= 0.25 && s <= 1.0))
                return fail("hangar24: --render-scale needs a share from 0.25 to 1, got '" + v + "'");
            o.renderScale = static_cast<float>(s);
        } else if (arg == "--size") {
            // For "1280x720" the x is at 4, which gives "1280" and "720". A missing value becomes
            // npos, the same as a value without an x.
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            int w = 0, h = 0;
            // npos has to be tested first, because the substr calls rely on a real position.
            // "1280x720x2" fails since "720x2" is not wholly a number, and "x720" fails on its
            // empty width.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 320 || h < 240 || w > 7680 || h > 4320)
                return fail("hangar24: --size needs WIDTHxHEIGHT from 320x240 to 7680x4320, got '" + v + "'");
            o.width = w;
            o.height = h;
        } else if (arg == "--campaign") {
            o.campaign = true;
        } else if (arg == "--persona") {
            const std::optional<CampaignPersona> persona = value(v) ? CampaignPersonaNamed(v) : std::nullopt;
            // CampaignPersonaNamed knows "default" too, but it is refused here: leaving the option
            // out is the way to get it.
            if (!persona || *persona == CampaignPersona::Default)
                return fail("hangar24: --persona must be thrifty or watcher, got '" + v + "'");
            o.persona = *persona;
            personaGiven = true;
        } else if (arg == "--gallery") {
            // The value goes straight into the options here, with no local between. An empty
            // argument is refused like a missing one; for the scenario, replay and screenshot
            // paths the checks after the loop read empty as "not given".
            if (!value(o.galleryFolder) || o.galleryFolder.empty())
                return fail("hangar24: --gallery needs a folder for the pictures");
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--ads") {
            if (!value(o.adsProfile) || o.adsProfile.empty())
                return fail("hangar24: --ads needs a profile name (see --help)");
        } else if (arg == "--remote-config") {
            if (!value(o.remoteConfig) || o.remoteConfig.empty())
                return fail("hangar24: --remote-config needs a file or an https:// address");
        } else if (arg == "--record") {
            if (!value(o.recordPath) || o.recordPath.empty())
                return fail("hangar24: --record needs a file for the recording");
        } else if (arg == "--replay") {
            if (!value(o.replayPath) || o.replayPath.empty())
                return fail("hangar24: --replay needs a recording to play");
        } else if (arg == "--verify") {
            o.verify = true;
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--scenario") {
            if (!value(o.scenarioPath) || o.scenarioPath.empty())
                return fail("hangar24: --scenario needs a script file");
        } else if (arg == "--clock-offset") {
            int64_t s = 0;
            // The limits are beyond 32 bits, hence the 64-bit local and the LL suffixes. Both ends
            // are accepted, and negative offsets move the clock back.
            if (!value(v) || !ParseNumber(v, s) || s < -3153600000LL || s > 3153600000LL)
                return fail("hangar24: --clock-offset needs a whole number of seconds, got '" + v + "'");
            o.clockOffset = s;
        } else if (arg == "--device-clock") {
            int64_t s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0 || s > 32503680000LL)
                return fail("hangar24: --device-clock needs Unix seconds from 0 to the year 3000, got '" + v +
                            "'");
            o.deviceClock = s;
        } else if (arg == "--prefs") {
            if (!value(o.prefsPath) || o.prefsPath.empty())
                return fail("hangar24: --prefs needs a file path");
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            // Parsed as unsigned, so "-1" is refused and does not wrap to a huge seed.
            if (!value(v) || !ParseNumber(v, seed))
                return fail("hangar24: --seed needs a whole number, got '" + v + "'");
            o.seed = seed;
        } else if (arg == "--fps") {
            double fps = 0;
            if (!value(v) || !ParseNumber(v, fps) || fps < 1 || fps > 1000)
                return fail("hangar24: --fps needs a number from 1 to 1000, got '" + v + "'");
            o.fps = fps;
        } else if (arg == "--scene") {
            // Only a missing or empty name is caught; whether such a scene exists is not checked
            // at this point.
            if (!value(o.scene) || o.scene.empty()) return fail("hangar24: --scene needs a scene name");
        } else if (arg == "--quit-after") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0)
                return fail("hangar24: --quit-after needs a number of seconds, got '" + v + "'");
            o.quitAfter = s;
        } else if (arg == "--platform") {
            if (!value(v) || (v != "android" && v != "ios" && v != "desktop"))
                return fail("hangar24: --platform must be android, ios or desktop, got '" + v + "'");
            o.platform = v;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotPath) || o.screenshotPath.empty())
                return fail("hangar24: --screenshot needs a file path");
        } else if (arg == "--at") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0)
                return fail("hangar24: --at needs a number of seconds, got '" + v + "'");
            o.screenshotAt = s;
        } else if (arg == "--level") {
            int n = 0;
            // Indexes count from 0 and the last one is included, so the message builds its upper
            // limit from the same constant as the test.
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > LevelRange::kLast)
                return fail("hangar24: --level needs a level index from 0 to " +
                            std::to_string(LevelRange::kLast) + ", got '" + v + "'");
            o.level = n;
        } else if (arg == "--plane") {
            int n = 0;
            // Only the lower bound is checked, so an index past the last plane gets through the
            // parser.
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("hangar24: --plane needs a plane index, got '" + v + "'");
            o.plane = n;
        } else {
            // Stray words end up here, and so does the form `--seed=5`: names are compared whole
            // and a value must be its own argument.
            return fail("hangar24: unknown option '" + arg + "' (see --help)");
        }
    }
    // From here on the whole list has been read, so `--pilot novice --autopilot` passes just as
    // the reverse order does.
    if (o.novicePilot && !o.autopilot) return fail("hangar24: --pilot goes with --autopilot");
    if (o.campaign && !o.autopilot)
        return fail("hangar24: --campaign needs --autopilot (the flights are flown by it)");
    if (personaGiven && !o.campaign) return fail("hangar24: --persona goes with --campaign");
    if (o.campaign && (o.level || o.plane))
        return fail("hangar24: --campaign plays as a new player would: it takes no --level or --plane");
    // This also rules out --campaign with --scenario, because a campaign has already been made to
    // need --autopilot.
    if (!o.scenarioPath.empty() && (o.autopilot || !o.screenshotPath.empty()))
        return fail(
            "hangar24: --scenario plays its own steps; use its autopilot and screenshot steps instead");
    if (o.window && o.scenarioPath.empty() && o.replayPath.empty())
        return fail("hangar24: --window goes with --scenario or --replay");
    if (o.verify && o.replayPath.empty()) return fail("hangar24: --verify goes with --replay");
    if (!o.replayPath.empty()) {
        // A replay plays what the recording's own command line asked for; only how to watch it is chosen.
        for (const std::string& arg : args)
            if (arg.starts_with("--") && arg != "--replay" && arg != "--verify" && arg != "--window" &&
                arg != "--prefs" && arg != "--timings")
                return fail("hangar24: --replay takes only --verify, --window, --prefs and --timings (" +
                            arg + " comes from the recording)");
    }
    // Reached only when no check has failed, so `error` has not been written to.
    return result;
}
