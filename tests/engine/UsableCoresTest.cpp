#include <gtest/gtest.h>
#include <sched.h>

#include "engine/platform/UsableCores.h"

namespace {

// A process given fewer cores than the machine has (a launcher's or a phone's affinity, `taskset`)
// counts only those, so it starts no more model workers than it can run.
TEST(UsableCores, CountsOnlyTheCoresThisThreadMayRunOn) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(UsableCores(), CPU_COUNT(&allowed));

    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int pinned = UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(pinned, 1);
}

}  // namespace
