/*
 * Feeds the sandbox services broken input and checks three things: the problem is reported, the
 * log names it, and the values already in force stay. The profile tests read SandboxProfile
 * directly or load it through Services, then compare the result with a default-built profile. The
 * remote value tests share a fixture that first puts a good values file into force, then spoil
 * that file on disk and fetch again or wait for an update. Log checks go through one helper, which
 * wants the expected parts together in a single warning or error line. Callbacks are waited for by
 * running the test runtime for a while or until a condition holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/data/GameData.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteValuesLoader.h"
#include "engine/services/SandboxRemoteConfig.h"
#include "engine/store/Prefs.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/engine/ServicesTestSupport.h"

namespace {

// Whether some error or warning line says all of the given parts.
bool Said(const LogCapture& log, const std::vector<std::string>& parts) {
    // The parts may stand in any order but must share one line: a path in one line and its reason
    // in another do not count. An empty log gives false.
    for (const auto& line : log.Lines()) {
        // Relies on LogLevel rising with severity, so that lines below Warning drop out here.
        if (line.level < LogLevel::Warning) continue;
        bool all = true;
        for (const auto& part : parts)
            all = all && line.text.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// A table test: each case spoils one thing in a profile, names the words that one logged line must
// hold, and checks the setting that was hit. A new case needs only a new table row.
TEST(ServicesBadProfileTest, EveryBadSettingIsNamedAndTheBuiltInValueStandsIn) {
    // Many of the checks in the table capture this by reference, so it has to be declared before
    // the table and outlive it.
    const SandboxProfile builtIn;
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> said;  // parts of one logged line
        // Looks at the setting the case spoiled, after parsing: mostly that it equals the built-in
        // one, or, for lists and maps, that the good entries were kept.
        std::function<bool(const SandboxProfile&)> stillSafe;
    };
    const std::vector<Case> cases = {
        {"not JSON",
         "{\"seed\": 3,",
         {"profile.json", "not valid JSON"},
         [&](const SandboxProfile& p) { return p.seed == builtIn.seed; }},
        {"not an object",
         "[1, 2]",
         {"profile.json", ": /:", "expected an object"},
         [&](const SandboxProfile& p) { return p.interstitial.fillRate == builtIn.interstitial.fillRate; }},
        {"fill rate as text",
         R"({"ads": {"rewarded": {"fillRate": "high"}}})",
         {"profile.json", "/ads/rewarded/fillRate", "expected a number from 0 to 1", "\"high\""},
         [&](const SandboxProfile& p) { return p.rewarded.fillRate == builtIn.rewarded.fillRate; }},
        {"fill rate above 1",
         R"({"ads": {"banner": {"fillRate": 1.5}}})",
         {"/ads/banner/fillRate", "1.5"},
         [&](const SandboxProfile& p) { return p.banner.fillRate == builtIn.banner.fillRate; }},
        {"negative latency",
         R"({"ads": {"appOpen": {"latencySeconds": -2}}})",
         {"/ads/appOpen/latencySeconds"},
         [&](const SandboxProfile& p) { return p.appOpen.latencySeconds == builtIn.appOpen.latencySeconds; }},
        {"reward time as a word",
         R"({"ads": {"rewarded": {"rewardAtSeconds": "later"}}})",
         {"/ads/rewarded/rewardAtSeconds", "or \"never\""},
         [&](const SandboxProfile& p) {
             // rewardAtSeconds is an optional, so this also holds when both sides are empty.
             return p.rewarded.rewardAtSeconds == builtIn.rewarded.rewardAtSeconds;
         }},
        {"load errors not a list",
         R"({"ads": {"interstitial": {"loadErrors": {"code": 3}}}})",
         {"/ads/interstitial/loadErrors", "expected an array"},
         [&](const SandboxProfile& p) {
             return p.interstitial.loadErrors.size() == builtIn.interstitial.loadErrors.size();
         }},
        {"load error entry of the wrong kind",
         R"({"ads": {"interstitial": {"loadErrors": [5, {"code": 9}]}}})",
         {"/ads/interstitial/loadErrors/0", "entry skipped"},
         [](const SandboxProfile& p) {
             // A bad entry costs only itself: of the two entries, the 5 at index 0 goes and code 9
             // remains, leaving a size of 1. Compare the next case, where no entry has weight and
             // the whole list is refused.
             return p.interstitial.loadErrors.size() == 1 && p.interstitial.loadErrors[0].error.code == 9;
         }},
        {"load errors all weightless",
         R"({"ads": {"interstitial": {"loadErrors": [{"code": 9, "weight": 0}]}}})",
         {"/ads/interstitial/loadErrors", "weight above 0"},
         [&](const SandboxProfile& p) {
             return p.interstitial.loadErrors.size() == builtIn.interstitial.loadErrors.size();
         }},
        {"section of the wrong kind",
         R"({"consent": "inside"})",
         {"/consent", "expected an object"},
         [](const SandboxProfile& p) { return !p.consent.insideConsentRegion; }},
        {"unknown region",
         R"({"consent": {"region": "mars"}})",
         {"/consent/region", "\"inside\", \"outside\""},
         [](const SandboxProfile& p) { return !p.consent.insideConsentRegion; }},
        {"misspelt setting",
         R"({"ads": {"banner": {"fillrate": 0}}})",
         {"/ads/banner/fillrate", "unknown setting"},
         [&](const SandboxProfile& p) { return p.banner.fillRate == builtIn.banner.fillRate; }},
        {"ftp values address",
         R"({"remoteConfig": {"url": "ftp://host/values"}})",
         {"/remoteConfig/url", "http:// or https://"},
         [](const SandboxProfile& p) { return p.remoteConfig.url.empty(); }},
        {"remote value of the wrong kind",
         R"({"remoteConfig": {"values": {"a": "1", "b": [1]}}})",
         {"/remoteConfig/values/b", "value skipped"},
         [](const SandboxProfile& p) {
             // As with load errors, the bad value goes alone: b is an array and is dropped, a
             // stays with its text.
             return p.remoteConfig.values.size() == 1 && p.remoteConfig.values.at("a") == "1";
         }},
        {"unknown dependency status",
         R"({"analytics": {"dependencyStatus": "Fine"}})",
         {"/analytics/dependencyStatus"},
         [](const SandboxProfile& p) { return p.analytics.dependencyStatus == DependencyStatus::Available; }},
        {"file name that leaves the data folder",
         R"({"crashLog": {"file": "../../escape.txt"}})",
         {"/crashLog/file", "bare file name"},
         [](const SandboxProfile& p) { return p.crashLog.fileName == "crash_log.txt"; }},
        {"negative seed",
         R"({"seed": -4})",
         {"/seed", "whole number"},
         [&](const SandboxProfile& p) { return p.seed == builtIn.seed; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that a line logged for an earlier case cannot satisfy
        // this one.
        LogCapture log;
        // Starts as true so that the false expected below can only have been written by Parse.
        bool ok = true;
        const SandboxProfile p = SandboxProfile::Parse(c.json, "profile.json", "", &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(Said(log, c.said)) << "no line says all of the expected parts";
        EXPECT_TRUE(c.stillSafe(p));
    }
}

TEST(ServicesBadProfileTest, AMissingProfileFileIsNamedAndTheBuiltInSandboxRuns) {
    Runtime rt;
    LogCapture log;
    EXPECT_FALSE(Services::Current().LoadProfile("no/such/ad_sandbox_profile.json"));
    EXPECT_TRUE(Said(log, {"ad_sandbox_profile.json", "cannot be read", "built-in"}));
    EXPECT_EQ(Services::Current().profile().interstitial.fillRate, SandboxProfile{}.interstitial.fillRate);
    bool loaded = false;
    // The callback ignores both arguments: it proves that the load is answered, not that an ad was
    // filled.
    Services::Ads().LoadInterstitial("unit", [&](auto, auto) { loaded = true; });
    rt.RunFor(5);
    EXPECT_TRUE(loaded);
}

// An analytics or crash-log file named as the stored settings or one of their companions would write
// over the player's progress: nothing is written to it, and the log says why.
TEST(ServicesBadProfileTest, AnOutputFileNamedAsTheStoredSettingsIsNotWritten) {
    Prefs::Close();
    TempFolder folder;
    ASSERT_TRUE(Prefs::Open(folder / "prefs.sqlite"));
    Prefs::SetInt("Cash", 2750);
    // Saved before the snapshot below. The test sets no preference after this, so a changed byte
    // at the end points to the services' output.
    Prefs::Save();
    const std::string before = ReadFileBytes(folder / "prefs.sqlite");
    Runtime rt;
    // The store itself and two companions named after it; each name is tried for both output files
    // at once.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite.lock"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        SandboxProfile p = PredictableProfile();
        p.analytics.fileName = name;
        p.crashLog.fileName = name;
        Services::Current().UseProfile(p);
        // Pointing the data folder at the store's own folder is what makes these bare file names
        // meet the real files.
        Services::Current().SetDataFolder(folder.path());
        // This event and the error after it give each output something to write; without them the
        // files would stay unchanged for no good reason.
        Services::Analytics().LogEvent("LevelProgression", {});
        Log::Error("test", "a breadcrumb for the crash log");
        EXPECT_TRUE(Said(log, {"analytics file name", name, "nothing is written"}));
        EXPECT_TRUE(Said(log, {"crash log file name", name, "nothing is written"}));
    }
    EXPECT_EQ(ReadFileBytes(folder / "prefs.sqlite"), before);
    EXPECT_EQ(ReadFileBytes(folder / "prefs.sqlite.lock"), "");
    // Undone before the temporary folder goes out of scope: the services leave its path first,
    // then the store is closed.
    Services::Current().UseProfile(PredictableProfile());
    Services::Current().SetDataFolder("");
    Prefs::Close();
}

TEST(ServicesBadProfileTest, TheShippedProfileReadsWithoutAProblem) {
    LogCapture log;
    // Starts as false, the reverse of the bad cases, so that Load has to report success itself.
    bool ok = false;
    const SandboxProfile p =
        SandboxProfile::Load((GameData::DefaultFolder() / "ad_sandbox_profile.json").string(), &ok);
    EXPECT_TRUE(ok);
    // The server values are the shipped remote_config.json's, kept in that one file.
    EXPECT_EQ(std::filesystem::path(p.remoteConfig.file), GameData::DefaultFolder() / "remote_config.json");
    const RemoteValuesResult values = RemoteValuesLoader::FromFile(p.remoteConfig.file);
    EXPECT_TRUE(values.ok);
    // Interstitials only at a level's end and at a failed flight, at least three minutes apart.
    EXPECT_EQ(values.values.at("adLocations"), "0_0_0_0_0_0_0_1_1_0_0_0_0_0");
    EXPECT_EQ(values.values.at("fullscreen_ad_min_interval"), "180");
    EXPECT_TRUE(p.rewarded.rewardAtSeconds.has_value());  // a watched video pays
}

// Starts each test with a good values file fetched and activated, so "pub" and "1_1" are in force
// before the test spoils the file.
class ServicesBadValuesTest : public ServicesFixture {
protected:
    ServicesBadValuesTest() {
        WriteFileBytes(folder / "values.json", R"({"store_name": "pub", "adLocations": "1_1"})");
        SandboxProfile p = PredictableProfile();
        p.remoteConfig.file = folder / "values.json";
        Use(p);
        // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(FetchAndActivate(), FetchStatus::Success);
    }

    // Runs a whole fetch and returns its status. Activation follows whatever the status is, so the
    // failure tests also show that activating after a failed fetch leaves the old values alone.
    FetchStatus FetchAndActivate() {
        std::optional<FetchStatus> status;
        Services::RemoteConfig().Fetch(0, [&](FetchStatus s) {
            status = s;
            Services::RemoteConfig().Activate([](bool) {});
        });
        EXPECT_TRUE(RunUntil([&] { return status.has_value(); }));
        // Activate's own callback reports nothing back, so the worker is waited for and two frames
        // are run before a caller reads values.
        services().sandboxRemoteConfig().WaitForWorker();
        rt.RunFrames(2);
        // If no answer came, Pending matches neither Success nor Failure, so the caller's own
        // check fails too.
        return status.value_or(FetchStatus::Pending);
    }

    std::string Value(const std::string& key) { return Services::RemoteConfig().GetValue(key).StringValue(); }

    TempFolder folder;
};

// The fixture is built once for the whole table, so "pub" has to survive every broken file in
// turn.
TEST_F(ServicesBadValuesTest, ABrokenValuesFileFailsTheFetchAndTheValuesInForceStay) {
    struct Case {
        const char* name;
        // A std::string because the content may hold zero bytes: the binary case starts with one
        // and passes its length of 4, without which it would shrink to the empty case.
        std::string bytes;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"cut short", R"({"store_name": "new", )", {"values.json", "not valid JSON"}},
        {"a list",
         R"(["store_name", "new"])",
         {"values.json", ": /:", "expected an object of remote values"}},
        {"a bare text", R"("store_name")", {"values.json", "expected an object"}},
        {"empty", "", {"values.json", "not valid JSON"}},
        {"binary", std::string("\x00\xff\xfe{", 4), {"values.json", "not valid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(folder / "values.json", c.bytes);
        LogCapture log;
        EXPECT_EQ(FetchAndActivate(), FetchStatus::Failure);
        EXPECT_TRUE(Said(log, c.said)) << "no line says all of the expected parts";
        EXPECT_EQ(Value("store_name"), "pub");
    }
}

// Unlike a file that cannot be parsed, a wrong kind of value inside a good object does not fail
// the fetch. A null counts as a wrong kind too.
TEST_F(ServicesBadValuesTest, AValueOfTheWrongKindIsSkippedAndTheRestArrive) {
    WriteFileBytes(folder / "values.json",
                   R"({"store_name": "new", "adLocations": {"1": 1}, "mrec_id": null})");
    LogCapture log;
    EXPECT_EQ(FetchAndActivate(), FetchStatus::Success);
    EXPECT_TRUE(Said(log, {"values.json", "/adLocations", "value skipped"}));
    EXPECT_TRUE(Said(log, {"values.json", "/mrec_id", "value skipped"}));
    EXPECT_EQ(Value("store_name"), "new");
    // The "1_1" from the fixture is gone: the new set replaces the old one whole, and a skipped
    // key does not fall back to its earlier value.
    EXPECT_EQ(Value("adLocations"), "");
}

TEST_F(ServicesBadValuesTest, AFileThatGoesBadSendsAnErrorUpdateAndChangesNothing) {
    std::vector<ConfigUpdate> updates;
    Services::RemoteConfig().AddConfigUpdateListener([&](const ConfigUpdate& u) { updates.push_back(u); });
    const auto before = std::filesystem::last_write_time(folder / "values.json");
    WriteFileBytes(folder / "values.json", R"({"store_name": )");
    // A rewrite this soon could keep the same time on a coarse file clock; two seconds past the
    // old time makes the change plain.
    std::filesystem::last_write_time(folder / "values.json", before + std::chrono::seconds(2));
    // ASSERT, because the lines below index updates[0] and must not run on an empty list.
    ASSERT_TRUE(RunUntil([&] { return !updates.empty(); }));
    EXPECT_TRUE(updates[0].hasError());
    EXPECT_NE(updates[0].errorMessage.find("values.json"), std::string::npos);
    EXPECT_TRUE(updates[0].updatedKeys.empty());
    // The listener only records updates and never activates, so this reads the values the fixture
    // put in force.
    EXPECT_EQ(Value("store_name"), "pub");

    std::filesystem::remove(folder / "values.json");  // gone altogether: another error, still no crash
    ASSERT_TRUE(RunUntil([&] { return updates.size() == 2; }));
    EXPECT_TRUE(updates[1].hasError());
    EXPECT_EQ(Value("store_name"), "pub");
}

}  // namespace
