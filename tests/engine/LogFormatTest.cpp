/*
 * Checks that Log::Format writes the level in brackets and then the text, putting the writer's
 * name in front unless the text already begins with that name and a colon.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

// A writer whose lines begin with its own name ("ADSMANAGER: ...") is not named twice on stderr.
TEST(LogFormat, ALineThatNamesItsWriterIsNotNamedTwice) {
    struct Case {
        LogLine line;
        const char* shown;
    };
    // "ADSMANAGERS:" only shares its first letters with the writer, so the name is still added.
    const Case cases[] = {
        {{LogLevel::Debug, "ADSMANAGER", "ADSMANAGER:           INSTANCE HAS BEEN GIVEN"},
         "[debug] ADSMANAGER:           INSTANCE HAS BEEN GIVEN"},
        {{LogLevel::Info, "ADSMANAGER", "Adapter: SandboxAdNetwork is initialized."},
         "[info] ADSMANAGER: Adapter: SandboxAdNetwork is initialized."},
        {{LogLevel::Warning, "ADSMANAGER", "ADSMANAGERS: more than one"},
         "[warning] ADSMANAGER: ADSMANAGERS: more than one"},
        {{LogLevel::Error, "prefs", "prefs:"}, "[error] prefs:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log::Format(c.line), c.shown);
}
