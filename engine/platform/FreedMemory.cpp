#include "engine/platform/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ on the C library it names

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void FreedMemory::ReturnToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void FreedMemory::ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}
