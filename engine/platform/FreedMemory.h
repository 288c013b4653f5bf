#pragma once

// The C library's allocator keeps freed memory for later allocations, in one arena per thread that
// allocated. After a big one-off release (a model's vertices once on the GPU, made on a loading worker)
// that memory would stay resident though nothing uses it; this hands the free pages back.
class FreedMemory {
public:
    static void ReturnToSystem();
    // From now on, blocks of a megabyte or more get pages of their own, handed back the moment they are
    // freed. Few are that big (meshes, images, framebuffers), so this costs no time per frame; left to
    // itself the allocator raises that bound to the biggest block freed so far and keeps them all.
    static void ReturnLargeBlocksWhenFreed();

    static constexpr int kLargeBlockBytes = 1024 * 1024;
};
