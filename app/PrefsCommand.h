#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// `hangar24 prefs list | get KEY | set KEY int|float|text VALUE`, for support and testing. args are the
// words after "prefs"; the store is already open. Exit status: 0 done, 1 key absent or the write failed,
// 2 bad usage or a value that does not fit its kind.
int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
