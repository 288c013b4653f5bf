#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ModelGallery.h"
#include "app/PrefsCommand.h"
#include "app/ReplayOptions.h"
#include "engine/core/StartupTimeline.h"
#include "engine/core/Version.h"
#include "engine/store/Prefs.h"
#ifdef __EMSCRIPTEN__
#include "app/QueryStringArgs.h"
#include "engine/platform/web/WebPage.h"
#endif

int main(int argc, char** argv) {
    StartupTimeline::Process();  // the launch's clock starts here
    // Past the file-size limit a write fails with an error the game reports, instead of killing it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
    // In a browser the options come from the page's address, and the window is the page.
    args = QueryStringArgs(WebPage::QueryString());
#endif
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << parsed.error << '\n';
#ifdef __EMSCRIPTEN__
        WebPage::RunEnded(2);
#endif
        return 2;
    }
    if (!parsed.options.replayPath.empty()) {
        std::string error;
        std::optional<AppOptions> replay = OptionsForReplay(parsed.options, &error);
        if (!replay) {
            std::cerr << "hangar24: can't replay: " << error << '\n';
            return 2;
        }
        parsed.options = std::move(*replay);
    }
#ifdef __EMSCRIPTEN__
    if (std::find(args.begin(), args.end(), "--size") == args.end()) {
        parsed.options.width = WebPage::ViewportSize().x;
        parsed.options.height = WebPage::ViewportSize().y;
    }
#endif
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << CommandLineHelp();
        return 0;
    }
    if (options.version) {
        std::cout << "hangar24 " << Hangar24Version() << '\n';
        return 0;
    }
    if (!options.galleryFolder.empty())
        return RenderModelGallery(options.galleryFolder, std::cout, std::cerr);
    if (options.prefsCommand) {
        const std::string path = options.prefsPath.empty() ? Prefs::DefaultPath() : options.prefsPath;
        if (!Prefs::Open(path)) {
            const bool writes = !options.prefsArgs.empty() && options.prefsArgs[0] == "set";
            if (Prefs::OwnedElsewhere() && writes) {
                std::cerr << "hangar24: the game is running with " << path
                          << "; close it before changing stored settings\n";
                return 1;
            }
            // Reading is fine while the game runs; so is reading a file that can't be written.
            if (writes || !Prefs::OpenForReading(path)) {
                std::cerr << "hangar24: can't open the stored settings at " << path << '\n';
                return 1;
            }
        }
        int code = RunPrefsCommand(options.prefsArgs, std::cout, std::cerr);
        Prefs::Close();
        return code;
    }
    const int code = GameApp(options).Run();
#ifdef __EMSCRIPTEN__
    WebPage::RunEnded(code);  // a run that ends by itself (a scenario, bad options): the page says so
#endif
    return code;
}
