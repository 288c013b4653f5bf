#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/QueryStringArgs.h"

namespace {

using Args = std::vector<std::string>;

// The page's address is the browser build's command line.
TEST(QueryStringArgs, AnAddressReadsAsTheCommandLine) {
    const struct {
        const char* query;
        Args args;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?scene=Garage&level=3&autopilot=1", {"--scene", "Garage", "--level", "3", "--autopilot"}},
        {"scene=Garage", {"--scene", "Garage"}},  // without its '?'
        {"?autopilot", {"--autopilot"}},
        {"?autopilot=true&offline=", {"--autopilot", "--offline"}},
        {"?autopilot=0&offline=false", {}},  // a switch turned off is left out
        {"?level=1", {"--level", "1"}},      // "1" is a value for an option that takes one
        {"?level=0", {"--level", "0"}},
        {"?&&scene=Garage&", {"--scene", "Garage"}},
        {"?remote-config=https%3A%2F%2Fexample.org%2Fv.json",
         {"--remote-config", "https://example.org/v.json"}},
        {"?ads=my+profile", {"--ads", "my profile"}},
        {"?ads=100%", {"--ads", "100%"}},  // a stray '%' stays as it is
        {"?ads=%4", {"--ads", "%4"}},
        {"?ads=%zz", {"--ads", "%zz"}},
        {"?size=844x390&platform=ios", {"--size", "844x390", "--platform", "ios"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueryStringArgs(c.query), c.args) << c.query;
}

// Whatever the command line refuses, the address does too, in the command line's words.
TEST(QueryStringArgs, WhatTheCommandLineRefusesIsRefused) {
    const struct {
        const char* query;
        const char* error;
    } cases[] = {
        {"?level=", "--level"},
        {"?level", "--level"},
        {"?platform=toaster", "--platform must be android, ios or desktop, got 'toaster'"},
        {"?scenery=Garage", "scenery"},
        {"?autopilot=maybe", "maybe"},
    };
    for (const auto& c : cases) {
        const CommandLineResult parsed = ParseCommandLine(QueryStringArgs(c.query));
        EXPECT_FALSE(parsed.ok()) << c.query;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.query << ": " << parsed.error;
    }
}

}  // namespace
