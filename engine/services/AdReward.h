#pragma once
#include <string>

// The reward a rewarded ad grants once the viewer has watched long enough.
struct AdReward {
    std::string type = "Reward";
    double amount = 1.0;
};
