/*
 * Runs the prefs command in-process against a real store in a temporary folder and checks its exit
 * code, its output and what reaches the file. Run passes one argument list to RunPrefsCommand and
 * captures both streams, while the store itself is the process-wide Prefs state that the fixture
 * opens before a test and closes after it. The tests pin three exit codes: 0 for success, 1 when a
 * key is absent or the store can't be written, and 2 for bad usage or a bad value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsFileReader.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

class PrefsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path));
    }
    void TearDown() override { Prefs::Close(); }

    int Run(const std::vector<std::string>& args) {
        // Emptied first so the streams hold the text of this run alone; the checks for empty
        // output after an earlier successful run depend on it.
        out.str("");
        err.str("");
        return RunPrefsCommand(args, out, err);
    }
    static int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

    TempFolder folder;
    // Must stay below folder: members are initialised in declaration order, and this one reads the
    // folder's path.
    std::string path = folder / "prefs.sqlite";
    std::ostringstream out, err;
};

TEST_F(PrefsCommandTest, ListPrintsOneTabSeparatedLinePerKeySortedByKey) {
    Prefs::SetString("Pilot", "Ace\tof\nbases\\");  // kept on one line
    Prefs::SetFloat("SoundVolume", 0.1f);
    Prefs::SetInt("Cash", -20);
    Prefs::SetInt("AcheivementClaimed1", 1);
    // Each hex escape ends at the first character that is not a hex digit, so \x7f stops before
    // the K.
    Prefs::SetString("Odd\x1b[2J\x7fKey", "x\x01");  // a terminal escape in a key clears no screen
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(out.str(),
              "AcheivementClaimed1\tint\t1\n"
              "Cash\tint\t-20\n"
              "Odd\\x1b[2J\\x7fKey\ttext\tx\\x01\n"
              "Pilot\ttext\tAce\\tof\\nbases\\\\\n"
              "SoundVolume\tfloat\t0.1\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(PrefsCommandTest, GetPrintsTheValueOrFailsForAnAbsentKey) {
    Prefs::SetFloat("MusicVolume", 0.7f);
    EXPECT_EQ(Run({"get", "MusicVolume"}), 0);
    EXPECT_EQ(out.str(), "0.7\n");
    EXPECT_EQ(Run({"get", "musicvolume"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "prefs: no setting \"musicvolume\"\n");
}

TEST_F(PrefsCommandTest, SetChecksTheValueAgainstItsKindAndSavesAtOnce) {
    struct Case {
        std::string kind, value;
        int exit;
        std::string stored;  // as get prints it, when accepted
    };
    // The limits sit right at the edge: 2147483648 is one above the largest int, and 1e39 is above
    // the largest float, about 3.4e38. Empty text is a valid value, while an empty int is refused.
    const Case cases[] = {
        {"int", "42", 0, "42"},       {"int", "-2147483648", 0, "-2147483648"},
        {"int", "2147483648", 2, ""}, {"int", "12abc", 2, ""},
        {"int", "1.5", 2, ""},        {"int", "", 2, ""},
        {"int", " 7", 2, ""},         {"float", "0.5", 0, "0.5"},
        {"float", "-3", 0, "-3"},     {"float", "1e-3", 0, "0.001"},
        {"float", "nan", 2, ""},      {"float", "inf", 2, ""},
        {"float", "1e39", 2, ""},     {"float", "0.5f", 2, ""},
        {"text", "", 0, ""},          {"text", "two words", 0, "two words"},
        {"bool", "true", 2, ""},
    };
    for (const Case& c : cases) {
        Prefs::Close();
        // Without a new file, the key stored by an accepted case would make HasKey true in the
        // next refused one.
        std::filesystem::remove(path);
        ASSERT_TRUE(Prefs::Open(path));
        const int exit = Run({"set", "Key", c.kind, c.value});
        EXPECT_EQ(exit, c.exit) << c.kind << " " << c.value;
        if (exit == 0) {
            EXPECT_EQ(err.str(), "");
            // Already in the file, as a second reader sees it while the store is still open.
            const PrefsReadResult onDisk = PrefsFileReader::Read(path);
            ASSERT_EQ(onDisk.entries.size(), 1u) << c.kind << " " << c.value;
            EXPECT_EQ(FormatPrefsValue(onDisk.entries[0].value), c.stored) << c.kind << " " << c.value;
            EXPECT_EQ(Run({"get", "Key"}), 0);
            EXPECT_EQ(out.str(), c.stored + "\n") << c.kind << " " << c.value;
        } else {
            EXPECT_EQ(Lines(err.str()), 1) << err.str();
            EXPECT_FALSE(Prefs::HasKey("Key")) << c.kind << " " << c.value;
        }
    }
}

TEST_F(PrefsCommandTest, SetReplacesTheKindOfAnExistingKey) {
    ASSERT_EQ(Run({"set", "LastClaim", "int", "5"}), 0);
    ASSERT_EQ(Run({"set", "LastClaim", "text", "1767225600"}), 0);
    EXPECT_EQ(Prefs::GetString("LastClaim"), "1767225600");
    // The default comes back because the key now holds text, even though that text is all digits.
    EXPECT_EQ(Prefs::GetInt("LastClaim", -1), -1);
}

TEST_F(PrefsCommandTest, BadUsageIsOneLineAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"delete", "Cash"}, {"get"}, {"get", "a", "b"}, {"set", "Cash", "int"}, {"list", "extra"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_EQ(Lines(err.str()), 1) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(PrefsCommandTest, SetWithoutAStoreOnDiskSaysSo) {
    Prefs::Close();
    // The arguments are valid here, so the exit code is 1 for the failed write and not 2 for
    // usage.
    EXPECT_EQ(Run({"set", "Cash", "int", "5"}), 1);
    EXPECT_EQ(err.str(), "prefs: could not write the stored settings\n");
}

}  // namespace
