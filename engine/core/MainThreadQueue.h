#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Work posted from any thread (service completions) runs on the main thread at the start of the next
// frame, in the order it was posted.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next frame.
    static void Drain();
    static void Clear();
    static size_t Pending();
};
