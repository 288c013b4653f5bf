#pragma once
#include <cstdint>
#include <string>

// What an impression earned, as the ad SDK's paid event reports it.
struct AdValue {
    int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode = "USD";
};
