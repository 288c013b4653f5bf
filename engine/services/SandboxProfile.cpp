/*
 * Turns a JSON profile into a SandboxProfile by starting from the built-in values and overwriting
 * the settings that read correctly. Load reads the file and passes its text and folder to Parse,
 * which makes one SandboxJsonReader and hands it to the Read functions section by section. Their
 * fallback is as a rule the value already in the profile, so an absent or bad setting leaves it as
 * it was. The reader's problem count gathers over all sections and becomes ok at the end. Text
 * that is not a JSON object gives the whole built-in profile.
 */
#include "engine/services/SandboxProfile.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/BoundedJson.h"
#include "engine/services/SandboxJsonReader.h"

namespace {

using nlohmann::json;
constexpr double kLongest = 3600.0;  // no sandbox wait is meant to be longer than an hour

// The two members fall back separately, so an error given with only a code keeps the former
// message.
AdError ReadError(SandboxJsonReader& r, const json& object, const std::string& path,
                  const AdError& fallback) {
    r.OnlyKnown(object, path, {"code", "message"});
    AdError e;
    // The range fits in an int, so the cast loses nothing.
    e.code = static_cast<int>(r.Integer(object, path, "code", fallback.code, -1000000, 1000000));
    e.message = r.Text(object, path, "message", fallback.message);
    return e;
}

void ReadAdKind(SandboxJsonReader& r, const json& ads, const char* key, SandboxAdKindProfile& p) {
    const json* o = r.Object(ads, "/ads", key);
    if (!o) return;
    const std::string path = std::string("/ads/") + key;
    r.OnlyKnown(*o, path,
                {"fillRate", "latencySeconds", "latencySpreadSeconds", "loadErrors", "showFailureRate",
                 "showError", "adSeconds", "closeButtonSeconds", "rewardAtSeconds", "clickProbability",
                 "expirySeconds", "valueMicros"});
    p.fillRate = r.Number(*o, path, "fillRate", p.fillRate, 0, 1);
    p.latencySeconds = r.Number(*o, path, "latencySeconds", p.latencySeconds, 0, kLongest);
    p.latencySpreadSeconds = r.Number(*o, path, "latencySpreadSeconds", p.latencySpreadSeconds, 0, kLongest);
    // The list is built apart and replaces the earlier errors as a whole, so the file's errors
    // never mix with the built-in ones.
    if (const json* errors = r.Array(*o, path, "loadErrors")) {
        std::vector<SandboxErrorChoice> choices;
        for (size_t i = 0; i < errors->size(); ++i) {
            const std::string at = path + "/loadErrors/" + std::to_string(i);
            const json& item = (*errors)[i];
            if (!item.is_object()) {
                // The index in the path counts from 0: a bad second banner entry is logged at
                // /ads/banner/loadErrors/1. The remaining entries are still read.
                r.Report(at, "an object with a code, a message and a weight", &item,
                         "nothing (entry skipped)");
                continue;
            }
            r.OnlyKnown(item, at, {"code", "message", "weight"});
            // A new entry has no earlier value to fall back on, so literals serve: one holding
            // only a code of 2 gets the message "No fill." and a weight of 1.
            SandboxErrorChoice c;
            c.error.code = static_cast<int>(r.Integer(item, at, "code", 3, -1000000, 1000000));
            c.error.message = r.Text(item, at, "message", "No fill.");
            c.weight = r.Number(item, at, "weight", 1.0, 0, 1e9);
            choices.push_back(c);
        }
        // A list with nothing to choose by is refused: an empty array, weights of 0 and 0, or
        // entries that were all skipped total 0 and keep the earlier errors. Weights of 3 and 1
        // total 4 and pass, since they need not add up to 1.
        double total = 0;
        for (const auto& c : choices)
            total += c.weight;
        if (total > 0)
            p.loadErrors = choices;
        else
            r.Report(path + "/loadErrors", "at least one error with a weight above 0", errors,
                     "the built-in errors");
    }
    p.showFailureRate = r.Number(*o, path, "showFailureRate", p.showFailureRate, 0, 1);
    if (const json* e = r.Object(*o, path, "showError"))
        p.showError = ReadError(r, *e, path + "/showError", p.showError);
    p.adSeconds = r.Number(*o, path, "adSeconds", p.adSeconds, 0, kLongest);
    p.closeButtonSeconds = r.Number(*o, path, "closeButtonSeconds", p.closeButtonSeconds, 0, kLongest);
    // An absent member keeps the time this ad kind already has, while null or "never" clears it.
    p.rewardAtSeconds = r.SecondsOrNever(*o, path, "rewardAtSeconds", p.rewardAtSeconds, kLongest);
    p.clickProbability = r.Number(*o, path, "clickProbability", p.clickProbability, 0, 1);
    // Expiry may go beyond kLongest: 1e7 seconds is about 115 days.
    p.expirySeconds = r.Number(*o, path, "expirySeconds", p.expirySeconds, 0, 1e7);
    p.valueMicros = r.Integer(*o, path, "valueMicros", p.valueMicros, 0, 1000000000);
}

void ReadInitialization(SandboxJsonReader& r, const json& root, SandboxProfile& p) {
    const json* o = r.Object(root, "", "initialization");
    if (!o) return;
    r.OnlyKnown(*o, "/initialization", {"latencySeconds", "adapters"});
    p.initializationSeconds =
        r.Number(*o, "/initialization", "latencySeconds", p.initializationSeconds, 0, kLongest);
    const json* adapters = r.Array(*o, "/initialization", "adapters");
    // The latency is already stored by now, so a missing or malformed list costs only the
    // adapters.
    if (!adapters) return;
    std::vector<AdapterStatus> list;
    for (size_t i = 0; i < adapters->size(); ++i) {
        const std::string at = "/initialization/adapters/" + std::to_string(i);
        const json& item = (*adapters)[i];
        if (!item.is_object()) {
            r.Report(at, "an object with a name and ready", &item, "nothing (entry skipped)");
            continue;
        }
        r.OnlyKnown(item, at, {"name", "ready", "description"});
        AdapterStatus s;
        s.name = r.Text(item, at, "name", "SandboxAdapter");
        // An entry that leaves out ready counts as ready.
        s.state = r.Bool(item, at, "ready", true) ? AdapterState::Ready : AdapterState::NotReady;
        s.description = r.Text(item, at, "description", "");
        list.push_back(s);
    }
    // Unlike loadErrors, an empty array is accepted here and leaves no adapters at all. The same
    // happens when all entries were skipped.
    p.adapters = list;
}

void ReadConsent(SandboxJsonReader& r, const json& root, SandboxConsentProfile& c) {
    const json* o = r.Object(root, "", "consent");
    if (!o) return;
    const std::string path = "/consent";
    r.OnlyKnown(
        *o, path,
        {"region", "answer", "updateSeconds", "formSeconds", "updateError", "formError", "testDeviceId"});
    // The bool goes in as a word and comes back by comparison, so an absent or unknown region
    // changes nothing: false goes in as "outside", and the test against "inside" gives false
    // again.
    c.insideConsentRegion = r.Word(*o, path, "region", {"inside", "outside"},
                                   c.insideConsentRegion ? "inside" : "outside") == "inside";
    c.answerConsent = r.Word(*o, path, "answer", {"consent", "refuse"},
                             c.answerConsent ? "consent" : "refuse") == "consent";
    c.updateSeconds = r.Number(*o, path, "updateSeconds", c.updateSeconds, 0, kLongest);
    c.formSeconds = r.Number(*o, path, "formSeconds", c.formSeconds, 0, kLongest);
    c.updateError = r.Text(*o, path, "updateError", c.updateError);
    c.formError = r.Text(*o, path, "formError", c.formError);
    c.testDeviceId = r.Text(*o, path, "testDeviceId", c.testDeviceId);
}

void ReadRemoteConfig(SandboxJsonReader& r, const json& root, const std::string& baseFolder,
                      SandboxRemoteConfigProfile& c) {
    const json* o = r.Object(root, "", "remoteConfig");
    if (!o) return;
    const std::string path = "/remoteConfig";
    r.OnlyKnown(*o, path,
                {"url", "file", "values", "fetchSeconds", "pollSeconds", "timeoutSeconds", "failFetch"});
    // The fallback is empty, so a non-empty url proves that the member exists and at("url") below
    // cannot throw. An empty text means no url.
    const std::string url = r.Text(*o, path, "url", "");
    if (!url.empty()) {
        // The comparison is case-sensitive, so the scheme has to be in lower case. A url that
        // fails it is not stored, which leaves the file or the values as the source.
        if (url.starts_with("http://") || url.starts_with("https://"))
            c.url = url;
        else
            r.Report(path + "/url", "an http:// or https:// address", &o->at("url"), "no URL");
    }
    const std::string file = r.Text(*o, path, "file", "");
    if (!file.empty()) {
        const std::filesystem::path f(file);
        // With a base folder of content/data, the name remote.json leads to that file inside
        // content/data. An absolute name, or an empty base folder, leaves the text as written.
        c.file =
            f.is_absolute() || baseFolder.empty() ? file : (std::filesystem::path(baseFolder) / f).string();
    }
    // This is logged directly and not through the reader, so it does not count as a problem and ok
    // can stay true. The choice itself is made in SandboxRemoteConfig::SourceReader, which tests
    // the url first.
    if (!c.url.empty() && !c.file.empty())
        Log::Warning("services",
                     r.fileName() + ": " + path + ": both a url and a file are given; the url is used");
    if (const json* values = r.Object(*o, path, "values")) {
        // The map is replaced as a whole, even by an empty object. Numbers and booleans are kept
        // as their JSON text, so 5 becomes "5" and true becomes "true"; null, arrays and objects
        // are reported and left out.
        std::map<std::string, std::string> read;
        for (auto it = values->begin(); it != values->end(); ++it) {
            if (it->is_string())
                read[it.key()] = it->get<std::string>();
            else if (it->is_number() || it->is_boolean())
                read[it.key()] = it->dump();
            else
                r.Report(path + "/values/" + BoundedJson::Cut(it.key(), 40), "a text, a number or true/false",
                         &*it, "nothing (value skipped)");
        }
        c.values = read;
    }
    c.fetchSeconds = r.Number(*o, path, "fetchSeconds", c.fetchSeconds, 0, kLongest);
    // The lower bound matters: with 0 the next poll would be due at once, and the config file
    // would be checked on each frame.
    c.pollSeconds = r.Number(*o, path, "pollSeconds", c.pollSeconds, 0.05, kLongest);
    c.timeoutSeconds = r.Number(*o, path, "timeoutSeconds", c.timeoutSeconds, 0.05, 120);
    c.failFetch = r.Bool(*o, path, "failFetch", c.failFetch);
}

// Output files live in the data folder: a bare file name, never a path out of it.
std::string ReadFileName(SandboxJsonReader& r, const json& object, const std::string& path,
                         const std::string& fallback) {
    const std::string name = r.Text(object, path, "file", fallback);
    // Both kinds of slash are refused on every platform, so logs/a.txt and logs\a.txt are each
    // reported and replaced by the fallback.
    if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
        name.find('\\') == std::string::npos)
        return name;
    // at() throws when the member is absent, so the fallback must itself be a bare file name. Then
    // only a name written in the profile can get this far.
    r.Report(path + "/file", "a bare file name in the data folder", &object.at("file"),
             "\"" + fallback + "\"");
    return fallback;
}

void ReadAnalytics(SandboxJsonReader& r, const json& root, SandboxAnalyticsProfile& a) {
    const json* o = r.Object(root, "", "analytics");
    if (!o) return;
    r.OnlyKnown(*o, "/analytics", {"dependencyStatus", "file"});
    // The current status is passed as its name and has to convert back through
    // DependencyStatusFromName. Otherwise an absent member would end in the branch below, where
    // at() throws.
    const std::string fallback = DependencyStatusName(a.dependencyStatus);
    const std::string name = r.Text(*o, "/analytics", "dependencyStatus", fallback);
    if (auto status = DependencyStatusFromName(name))
        a.dependencyStatus = *status;
    else
        r.Report("/analytics/dependencyStatus",
                 "a dependency status such as \"Available\" or \"UnavailableOther\"",
                 &o->at("dependencyStatus"), "\"" + fallback + "\"");
    a.fileName = ReadFileName(r, *o, "/analytics", a.fileName);
}

void ReadCrashLog(SandboxJsonReader& r, const json& root, SandboxCrashLogProfile& c) {
    const json* o = r.Object(root, "", "crashLog");
    if (!o) return;
    r.OnlyKnown(*o, "/crashLog", {"breadcrumbs", "file"});
    c.breadcrumbs = static_cast<int>(r.Integer(*o, "/crashLog", "breadcrumbs", c.breadcrumbs, 1, 100000));
    c.fileName = ReadFileName(r, *o, "/crashLog", c.fileName);
}

}  // namespace

const SandboxAdKindProfile& SandboxProfile::ad(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitial;
        case AdKind::Rewarded:
            return rewarded;
        case AdKind::AppOpen:
            return appOpen;
        case AdKind::Banner:
            return banner;
        case AdKind::MediumRectangle:
            return mediumRectangle;
    }
    // Reached only by a value outside the listed kinds, since each of those returns above. It
    // keeps the function from ending without a result.
    return interstitial;
}

SandboxAdKindProfile& SandboxProfile::ad(AdKind kind) {
    // Casting const away is allowed because this overload runs only on a non-const profile. It
    // keeps the choice by kind in a single switch.
    return const_cast<SandboxAdKindProfile&>(static_cast<const SandboxProfile*>(this)->ad(kind));
}

SandboxProfile SandboxProfile::Load(const std::string& path, bool* ok) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::string problem;
    std::optional<std::string> text = BoundedJson::ReadFile(path, problem);
    if (!text) {
        Log::Error("services", name + ": the ad sandbox profile cannot be read from '" + path + "' (" +
                                   problem + "); using the built-in sandbox settings");
        if (ok) *ok = false;
        return SandboxProfile{};
    }
    // The profile's own folder becomes the base folder, so a relative remoteConfig file is looked
    // for beside the profile rather than in the working directory.
    return Parse(*text, name, std::filesystem::path(path).parent_path().string(), ok);
}

SandboxProfile SandboxProfile::Parse(const std::string& text, const std::string& fileName,
                                     const std::string& baseFolder, bool* ok) {
    SandboxProfile p;
    SandboxJsonReader r(fileName);
    BoundedJson::Error error;
    std::optional<json> parsed = BoundedJson::Parse(text, error);
    if (!parsed) {
        Log::Error("services", fileName + ": " + BoundedJson::Where(error) + error.problem +
                                   "; using the built-in sandbox settings");
        if (ok) *ok = false;
        return p;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        // The empty path stands for the document itself. An array at the top, for example, ends
        // here with nothing read from it.
        r.Report("", "an object of sandbox settings", &root, "the built-in sandbox settings");
        if (ok) *ok = false;
        return p;
    }
    r.OnlyKnown(root, "",
                {"seed", "initialization", "ads", "consent", "remoteConfig", "analytics", "crashLog"});
    // The reader works with signed numbers, so the range stops at INT64_MAX. The lower limit of 0
    // keeps the cast from turning a negative seed into a huge one.
    p.seed = static_cast<uint64_t>(r.Integer(root, "", "seed", static_cast<int64_t>(p.seed), 0, INT64_MAX));
    ReadInitialization(r, root, p);
    if (const json* ads = r.Object(root, "", "ads")) {
        // A new ad kind has to be named in this list as well as read below, or its section is
        // logged as unknown.
        r.OnlyKnown(*ads, "/ads", {"interstitial", "rewarded", "appOpen", "banner", "mediumRectangle"});
        ReadAdKind(r, *ads, "interstitial", p.interstitial);
        ReadAdKind(r, *ads, "rewarded", p.rewarded);
        ReadAdKind(r, *ads, "appOpen", p.appOpen);
        ReadAdKind(r, *ads, "banner", p.banner);
        ReadAdKind(r, *ads, "mediumRectangle", p.mediumRectangle);
    }
    ReadConsent(r, root, p.consent);
    ReadRemoteConfig(r, root, baseFolder, p.remoteConfig);
    ReadAnalytics(r, root, p.analytics);
    ReadCrashLog(r, root, p.crashLog);
    // Taken last so that it covers all sections, unknown settings included. Even when ok is false,
    // p holds the settings that did read correctly.
    if (ok) *ok = r.problems() == 0;
    return p;
}
