#pragma once
#include <string>
#include <vector>

// The browser build takes its options from the page's address: "?scene=Garage&level=3&autopilot=1"
// means "--scene Garage --level 3 --autopilot". A name is an option without its dashes; an option that
// takes no value is on with "1", "true" or nothing after it, and off (left out) with "0" or "false".
// Values are percent-decoded ('+' is a space). Whatever the command line refuses, it refuses here too,
// with the same words.
std::vector<std::string> QueryStringArgs(const std::string& query);
