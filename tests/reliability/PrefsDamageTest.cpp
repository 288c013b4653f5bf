/*
 * Damages the settings file in different ways, opens it through Prefs and checks what survives.
 * The usual path is to write a file, close the store, alter the bytes on disk, then open again and
 * look at the settings, the copy kept aside and the warnings. Prefs is reached through static
 * calls, so its state is shared between tests and the fixture closes it around each one. The last
 * test needs no file and checks directly how a raw row becomes a setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsRawRow.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A 1 KiB database of some other program: a table "notes" holding "hello".
std::string ForeignSqliteFile() {
    std::string bytes(1024, '\0');
    // Each pair of hex digits becomes one byte, starting at offset at. Nothing checks the range,
    // so a block must end within the 1024 bytes: the last one puts 9 bytes at 0x3f7 and ends
    // exactly at 0x400.
    auto put = [&](size_t at, const std::string& hex) {
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes[at + i / 2] = char(std::stoi(hex.substr(i, 2), nullptr, 16));
    };
    put(0x000,
        "53514c69746520666f726d6174203300"
        "02000101004020200000000200000002");
    put(0x02b, "01");
    put(0x02f, "04");
    put(0x03b, "01");
    put(0x05f, "02002e63010d0000000101cb0001cb");
    put(0x1cb,
        "3301061717170147"
        "7461626c65"
        "6e6f746573"
        "6e6f746573"
        "02"
        "435245415445205441424c45206e6f74657328626f6479205445585429");
    put(0x200, "0d0000000101f70001f7");
    put(0x3f7, "0701021768656c6c6f");
    return bytes;
}

class PrefsDamageTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    // TearDown runs before the fixture's members are destroyed, so the store lets go of its file
    // before the temporary folder goes away.
    void TearDown() override { Prefs::Close(); }

    // Files beside the settings file whose names say they were moved aside.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(folder.path())) {
            const std::string name = item.path().filename().string();
            // A copy may have its own log files beside it. Leaving those out makes the count one
            // per damaged database.
            if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(item.path().string());
            }
        }
        return found;
    }

    std::vector<LogLine> PrefsWarnings(const LogCapture& log) const {
        std::vector<LogLine> lines;
        for (const LogLine& line : log.Lines()) {
            if (line.channel == "prefs" && line.level >= LogLevel::Warning) lines.push_back(line);
        }
        return lines;
    }

    // Writes count settings "Key<n>" = n and closes the store.
    void WriteNumberedKeys(int count) {
        // A failed ASSERT in a helper leaves only the helper, and the calling test carries on.
        ASSERT_TRUE(Prefs::Open(path));
        for (int i = 0; i < count; ++i)
            Prefs::SetInt("Key" + std::to_string(i), i);
        Prefs::Close();
        // The tests go on to damage the main file alone. Rows still sitting in a log would escape
        // that damage and spoil the counts.
        ASSERT_FALSE(fs::exists(path + "-wal")) << "closing folds the log into the file";
    }

    // Every recovered setting holds the value it was written with; returns how many there are.
    static size_t CheckRecoveredNumberedKeys() {
        size_t count = 0;
        for (const PrefsEntry& entry : Prefs::All()) {
            // The key is rebuilt from the value, so a row pieced together from two others is
            // caught: a value of 17 must sit under "Key17". Missing rows are not an error here,
            // and callers judge the returned count.
            EXPECT_EQ(entry.key, "Key" + std::to_string(std::get<int>(entry.value)));
            ++count;
        }
        return count;
    }

    // The folder must be declared before path, because members are initialised in order of
    // declaration and path is built from it.
    TempFolder folder;
    std::string path = folder / "prefs.sqlite";
};

TEST_F(PrefsDamageTest, AFileThatIsNotADatabaseIsKeptAsideAndTheGameStartsFresh) {
    const std::string garbage = std::string(5000, 'G') + "not a settings file";
    WriteFileBytes(path, garbage);
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::All().empty());

    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileBytes(aside[0]), garbage) << "the player's file is kept exactly as it was";
    const std::vector<LogLine> warnings = PrefsWarnings(log);
    ASSERT_EQ(warnings.size(), 1u) << "one clear line";
    EXPECT_NE(warnings[0].text.find(aside[0]), std::string::npos) << warnings[0].text;

    // The fresh file works and is healthy from now on.
    Prefs::SetInt("Cash", 3);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 3);
    // The same capture has been running since before the first open, so a count still at one shows
    // that the second open gave no warning.
    EXPECT_EQ(PrefsWarnings(log).size(), 1u);
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(PrefsDamageTest, ADatabaseOfAnotherProgramIsKeptAside) {
    // These bytes are a database in their own right, so the refusal has to rest on the absent
    // settings table and not on an unreadable file.
    const std::string foreign = ForeignSqliteFile();
    WriteFileBytes(path, foreign);
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::All().empty());
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileBytes(aside[0]), foreign);
    ASSERT_EQ(PrefsWarnings(log).size(), 1u);
    EXPECT_NE(PrefsWarnings(log)[0].text.find("no settings table"), std::string::npos);
}

TEST_F(PrefsDamageTest, AnEmptyFileIsAFirstStartNotDamage) {
    // SQLite itself treats a file of zero length as a new, empty database.
    WriteFileBytes(path, "");
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(PrefsWarnings(log).empty());
    Prefs::SetInt("Cash", 1);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 1);
}

TEST_F(PrefsDamageTest, ARowOfAnUnknownKindIsDroppedAndTheOthersKept) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Cash", 640);
    Prefs::SetString("Odd", "x");
    Prefs::SetString("Pilot", "Ace");
    Prefs::Close();
    // Overwrite the kind of "Odd" in place: key, kind and value lie side by side in the row.
    std::string bytes = ReadFileBytes(path);
    const size_t at = bytes.find("Oddtextx");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same 8 characters' length, so no offset or stored length in the file
    // changes and only this row's kind is wrong.
    bytes.replace(at, 8, "Oddjunkx");
    WriteFileBytes(path, bytes);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 640);
    EXPECT_EQ(Prefs::GetString("Pilot"), "Ace");
    EXPECT_FALSE(Prefs::HasKey("Odd"));
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadFileBytes(AsideFiles()[0]), bytes);
    ASSERT_EQ(PrefsWarnings(log).size(), 1u);
    EXPECT_NE(PrefsWarnings(log)[0].text.find("1 setting has an unknown kind"), std::string::npos)
        << PrefsWarnings(log)[0].text;

    // What was recovered is in the fresh file before anything else happens.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 640);
    EXPECT_EQ(Prefs::GetString("Pilot"), "Ace");
    EXPECT_EQ(PrefsWarnings(log).size(), 1u);
}

TEST_F(PrefsDamageTest, ATruncatedFileGivesBackTheSettingsOnItsRemainingPages) {
    constexpr int kKeys = 3000;  // a few dozen pages
    WriteNumberedKeys(kKeys);
    const std::string whole = ReadFileBytes(path);
    // With the second half gone, the database refers to pages that no longer exist, so rows have
    // to be found on the pages that are left.
    const std::string half = whole.substr(0, whole.size() / 2);
    WriteFileBytes(path, half);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    const size_t recovered = CheckRecoveredNumberedKeys();
    // For 3000 keys the count must lie between 751 and 2999. The lower bound is loose because the
    // rows are not spread evenly over the file.
    EXPECT_GT(recovered, size_t(kKeys) / 4) << "most rows on the remaining half are found";
    EXPECT_LT(recovered, size_t(kKeys));
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadFileBytes(AsideFiles()[0]).size(), half.size());
    EXPECT_EQ(PrefsWarnings(log).size(), 1u);
}

TEST_F(PrefsDamageTest, AnOverwrittenPageCostsOnlyTheSettingsOnIt) {
    constexpr int kKeys = 3000;
    WriteNumberedKeys(kKeys);
    std::string bytes = ReadFileBytes(path);
    const size_t pageSize = 4096;
    // The overwritten range is bytes 20480 to 24575. Requiring more than 12 pages, 49152 bytes,
    // keeps it well inside the file and makes one page a small part of the whole.
    ASSERT_GT(bytes.size(), 12 * pageSize);
    for (size_t i = 0; i < pageSize; ++i)
        bytes[5 * pageSize + i] = char(0xA5);  // the sixth page
    WriteFileBytes(path, bytes);

    ASSERT_TRUE(Prefs::Open(path));
    const size_t recovered = CheckRecoveredNumberedKeys();
    EXPECT_LT(recovered, size_t(kKeys));
    // The bound is 3000 * 9 / 10 = 2700, so fewer than 300 settings may be lost.
    EXPECT_GT(recovered, size_t(kKeys) * 9 / 10) << "one page holds a small share of the rows";
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(PrefsDamageTest, AFileThatCannotBeOpenedIsLeftAloneAndTheGameRunsInMemory) {
    fs::create_directories(path);  // a folder where the file should be
    LogCapture log;
    // Open returns false here, yet the store must stay usable: the set and get below work without
    // a file behind them, and CommitFrame has to cope with having nowhere to write.
    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(fs::is_directory(path));
    ASSERT_EQ(PrefsWarnings(log).size(), 1u);
    Prefs::SetInt("Cash", 5);
    EXPECT_EQ(Prefs::GetInt("Cash"), 5);
    Prefs::CommitFrame();
}

TEST_F(PrefsDamageTest, TwoDamagedFilesInTheSameSecondAreBothKept) {
    WriteFileBytes(path, "first damaged file, long enough to matter");
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::Close();
    // The first open left a fresh settings file at path, and this puts damage in its place.
    // Nothing waits between the two opens, so a name made from the clock alone could repeat and
    // cost one of the copies.
    WriteFileBytes(path, "second damaged file, long enough to matter");
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(AsideFiles().size(), 2u);
}

// Rows are checked one by one before they are trusted.
TEST(PrefsRawRowTest, OnlyRowsThatFitTheirKindBecomeSettings) {
    using Cell = PrefsRawRow::Cell;
    // About 1.36e39, which is an ordinary finite double but lies beyond the largest float, about
    // 3.4e38.
    const double tooBigForFloat = double(std::numeric_limits<float>::max()) * 4;
    struct Case {
        const char* what;
        PrefsRawRow row;
        // No value means that the row must be refused.
        std::optional<PrefsValue> expected;
    };
    // Each row lists key, kind and value. The integer limit is tested one step past its edge: 1 <<
    // 31 is 2147483648, while a 32-bit int ends at 2147483647. A whole number is accepted for a
    // float, but text is not converted to an int.
    const Case cases[] = {
        {"int", {Cell{"k"}, Cell{"int"}, Cell{int64_t{-5}}}, PrefsValue{-5}},
        {"int beyond 32 bits", {Cell{"k"}, Cell{"int"}, Cell{int64_t{1} << 31}}, std::nullopt},
        {"int stored as text", {Cell{"k"}, Cell{"int"}, Cell{"5"}}, std::nullopt},
        {"float", {Cell{"k"}, Cell{"float"}, Cell{0.25}}, PrefsValue{0.25f}},
        {"float written as a whole number", {Cell{"k"}, Cell{"float"}, Cell{int64_t{2}}}, PrefsValue{2.0f}},
        {"float too large", {Cell{"k"}, Cell{"float"}, Cell{tooBigForFloat}}, std::nullopt},
        {"float not a number", {Cell{"k"}, Cell{"float"}, Cell{std::nan("")}}, std::nullopt},
        {"text", {Cell{"k"}, Cell{"text"}, Cell{"hi"}}, PrefsValue{std::string("hi")}},
        {"text missing", {Cell{"k"}, Cell{"text"}, Cell{PrefsRawRow::Null{}}}, std::nullopt},
        {"unknown kind", {Cell{"k"}, Cell{"bool"}, Cell{int64_t{1}}}, std::nullopt},
        {"kind in capitals", {Cell{"k"}, Cell{"INT"}, Cell{int64_t{1}}}, std::nullopt},
        {"key not a text", {Cell{int64_t{7}}, Cell{"int"}, Cell{int64_t{1}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<PrefsEntry> entry = c.row.ToEntry();
        // This has to stop the test on a mismatch, because the comparison below dereferences
        // c.expected after checking only entry.
        ASSERT_EQ(entry.has_value(), c.expected.has_value()) << c.what;
        if (entry) {
            EXPECT_TRUE(SamePrefsValue(entry->value, *c.expected)) << c.what;
        }
    }
}

}  // namespace
