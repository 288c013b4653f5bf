#pragma once
#include <cstdint>

// Names one running timed sequence, so it can be stopped. Empty when the sequence could not start.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
