#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The last lines of the crash log, oldest first; the oldest goes when a line comes to a full ring.
// Thread-safe: the log sink feeding it runs on whatever thread logged.
class BreadcrumbRing {
public:
    explicit BreadcrumbRing(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    void Add(std::string line);
    std::vector<std::string> Lines() const;
    size_t capacity() const { return capacity_; }
    void Clear();

private:
    size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};
