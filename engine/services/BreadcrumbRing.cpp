/*
 * Keeps the newest lines under one lock, dropping from the front.
 */
#include "engine/services/BreadcrumbRing.h"

void BreadcrumbRing::Add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    while (lines_.size() > capacity_)
        lines_.pop_front();
}

std::vector<std::string> BreadcrumbRing::Lines() const {
    std::lock_guard lock(mutex_);
    // Copied while the lock is held, so later adds do not touch the caller's list.
    return {lines_.begin(), lines_.end()};
}

void BreadcrumbRing::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}
