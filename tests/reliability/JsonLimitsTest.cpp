/*
 * Puts oversized, too deeply nested and ambiguous JSON texts through each reader listed in
 * EveryReader, and checks that the refusal is brief, names its file and gives the reason. SaidBy
 * turns a thrown error and logged warnings into one list, so readers that throw and readers that
 * only log face the same checks. Further tests cover a folder standing where a file is expected
 * and a duplicated key planted in the shipped levels. The last one reads a document at exactly the
 * allowed depth.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/data/DataError.h"
#include "content/data/GameData.h"
#include "content/data/GameTexts.h"
#include "content/data/LevelsFile.h"
#include "content/data/PlanesFile.h"
#include "content/data/PublisherLinksFile.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/BoundedJson.h"
#include "engine/services/RemoteValuesLoader.h"
#include "engine/services/SandboxProfile.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

// Every JSON reader of the game, shipped or fetched, as "parse this text" and "read this file", each
// giving back every line it said (the error thrown, or what it logged).
struct Reader {
    const char* name;
    std::function<void(const std::string& text)> parse;
    std::function<void(const std::string& path)> load;
};

// The capture exists before run starts, so warnings logged on the way are collected. A DataError's
// text is put ahead of the logged lines, which makes said.front() the thrown message whenever
// there is one. Any other exception type passes through and fails the test.
std::vector<std::string> SaidBy(const std::function<void()>& run) {
    LogCapture log;
    std::vector<std::string> said;
    try {
        run();
    } catch (const DataError& error) {
        said.push_back(error.what());
    }
    for (const LogLine& line : log.Lines())
        if (line.level >= LogLevel::Warning) said.push_back(line.text);
    return said;
}

template <class File>
Reader ContentReader(const char* name) {
    return {name, [](const std::string& text) { File::Parse(text); },
            [name](const std::string& path) {
                // Only the folder part of path is used, and the file name comes from name, so
                // callers must pass a path that ends in name. The lambda holds name as a bare
                // pointer, which string literals outlive.
                File::Parse(GameData::ReadFile(std::filesystem::path(path).parent_path(), name));
            }};
}

std::vector<Reader> EveryReader() {
    return {
        ContentReader<LevelsFile>("levels.json"),
        ContentReader<PlanesFile>("planes.json"),
        ContentReader<GameTexts>("texts.json"),
        ContentReader<PublisherLinksFile>("publisher_links.json"),
        {"values.json", [](const std::string& text) { RemoteValuesLoader::FromText(text, "values.json"); },
         [](const std::string& path) { RemoteValuesLoader::FromFile(path); }},
        {"ad_sandbox_profile.json",
         [](const std::string& text) { SandboxProfile::Parse(text, "ad_sandbox_profile.json", "", nullptr); },
         [](const std::string& path) { SandboxProfile::Load(path, nullptr); }},
        // The game's own set-up reads the profile (and any overlay) before the sandbox does.
        {"ad_sandbox_profile.json",
         [](const std::string& text) {
             // ReadProfile takes a folder instead of a text, so the text is first written to disk
             // under the profile's name. The folder object has to stay alive until ReadProfile
             // returns.
             TempFolder folder;
             WriteFileBytes(folder / "ad_sandbox_profile.json", text);
             ServicesSetup setup;
             setup.gameDataFolder = folder.path();
             SandboxProfile profile;
             ServicesBuilder::ReadProfile(setup, profile, nullptr);
         },
         [](const std::string& path) {
             ServicesSetup setup;
             setup.gameDataFolder = std::filesystem::path(path).parent_path();
             SandboxProfile profile;
             ServicesBuilder::ReadProfile(setup, profile, nullptr);
         }},
    };
}

struct Damage {
    const char* name;
    std::string text;
    std::string said;  // part of the one line that refuses it
};

// The sizes sit just beyond each limit or far beyond it: 65 brackets against 64 levels, 5 << 20 =
// 5,242,880 characters against 4 MB, and 1e400 against a double's largest value of about 1.8e308.
std::vector<Damage> Damages() {
    // A parser that recursed once per bracket with no limit could run out of stack on this.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string longText(1 << 20, 'x');
    return {
        {"nested 100,000 deep", "{\"a\":" + deep + "}", "nested deeper than 64 levels"},
        {"nested just past the limit", std::string(65, '[') + std::string(65, ']'), "nested deeper than 64"},
        {"a number past a double", "{\"a\": [1, 1e400]}", "a number too large to read: 1e400"},
        {"a negative one", "{\"b\": -1e99999}", "a number too large to read: -1e99999"},
        {"a key given twice", "{\"reward\": 250, \"reward\": 999999}", "reward: duplicate key \"reward\""},
        {"larger than the limit", "{\"a\": \"" + std::string(5 << 20, 'y') + "\"}",
         "larger than the 4 MB limit"},
        {"a 1 MB text where an object belongs", "[\"" + longText + "\"]", "[\"xxx"},
        {"a 1 MB text left open", "{\"a\": \"" + longText, "not valid JSON"},
    };
}

TEST(JsonLimits, EveryReaderRefusesWhatIsPastTheLimitsInOneShortLine) {
    for (const Reader& reader : EveryReader()) {
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(std::string(reader.name) + ", " + damage.name);
            // Each line names the file it is about.
            const std::vector<std::string> said = SaidBy([&] { reader.parse(damage.text); });
            ASSERT_FALSE(said.empty()) << "refused without a word";
            bool named = false;
            // Length and file name are checked on every line, but the reason has to appear in just
            // one of them. The length check matters most for the 1 MB texts, which a message may
            // quote only in part.
            for (const std::string& line : said) {
                EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
                named = named || line.find(damage.said) != std::string::npos;
                EXPECT_NE(line.find(reader.name), std::string::npos) << line.substr(0, 300);
            }
            EXPECT_TRUE(named) << said.front().substr(0, 300);
        }
    }
}

TEST(JsonLimits, EveryReaderSaysAFolderIsAFolder) {
    TempFolder folder;
    for (const Reader& reader : EveryReader()) {
        SCOPED_TRACE(reader.name);
        const std::string path = folder / reader.name;
        // The profile's name comes up twice in the list, and create_directories accepts the folder
        // left by the earlier pass.
        std::filesystem::create_directories(path);
        const std::vector<std::string> said = SaidBy([&] { reader.load(path); });
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said.front().find("it is a folder, not a file"), std::string::npos) << said.front();
        EXPECT_EQ(said.front().find("not valid JSON"), std::string::npos) << said.front();
    }
}

TEST(JsonLimits, ADuplicatedRewardInTheShippedLevelsIsRefusedWhereItStands) {
    std::string text = GameData::ReadFile(GameData::DefaultFolder(), LevelsFile::kName);
    const size_t at = text.find("\"reward\"");
    ASSERT_NE(at, std::string::npos);
    // The trailing comma keeps the text well formed, so the first level now has two "reward" keys
    // and the repetition is its only fault.
    text.insert(at, "\"reward\": 999999, ");
    try {
        LevelsFile::Parse(text);
        ADD_FAILURE() << "accepted";
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), "levels.json: levels[0].reward: duplicate key \"reward\"");
    }
}

TEST(JsonLimits, ADocumentAtTheDepthLimitStillReads) {
    BoundedJson::Error error;
    // Together with the 65-bracket case in Damages, this fixes the limit from both sides: 64
    // levels pass, 65 do not.
    const std::string text = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(BoundedJson::Parse(text, error).has_value()) << error.problem;
}

}  // namespace
