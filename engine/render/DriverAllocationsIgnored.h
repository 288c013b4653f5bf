#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Mesa's drivers keep a few allocations for the life of the process and are unloaded by their own exit
// handler before the leak checker runs, so the checker can neither trace nor name them. Allocations the
// driver makes while this is in scope (setting up a context, its first read of a screen) are not ours
// to report.
class DriverAllocationsIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};
