#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

// Text from outside cannot forge a line: every control byte is written out.
TEST(LogFileTest, ControlBytesAreWrittenOutSoNoLineCanBeForged) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"id\n[error] ADSMANAGER: forged", "id\\n[error] ADSMANAGER: forged"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"a\tb\rc\x7f", "a\\tb\\rc\\x7f"},
        {"plain C:\\path", "plain C:\\path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLogText(c.text), c.shown) << c.shown;

    TempFolder folder;
    FileLogSink sink(folder / "game.log");
    sink.Write({LogLevel::Warning, "ads", "unit\nerror\tads\tforged"});
    EXPECT_EQ(ReadFileBytes(folder / "game.log"), "warning\tads\tunit\\nerror\\tads\\tforged\n");
}

// However much is logged, the log keeps two files of bounded size: the latest lines and those before.
TEST(LogFileTest, TheLogIsRotatedAndKeepsTheLatestLines) {
    TempFolder folder;
    const std::string path = folder / "game.log";
    FileLogSink sink(path, 1000);
    for (int i = 0; i < 500; ++i)
        sink.Write({LogLevel::Info, "test", "line " + std::to_string(i)});
    sink.Write({LogLevel::Info, "test", std::string(100000, 'x')});
    sink.Write({LogLevel::Info, "test", "the last line"});
    for (const std::string& file : {path, path + ".1"})
        EXPECT_LE(std::filesystem::file_size(file), 1000u) << file;
    EXPECT_NE(ReadFileBytes(path).find("the last line"), std::string::npos);
    EXPECT_NE(ReadFileBytes(path).find("more bytes)"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

}  // namespace
