#pragma once

// How many processor cores this process may run on: the ones its affinity allows (a launcher, a phone's
// scheduler or `taskset` may give it fewer than the machine has), at least one.
int UsableCores();
