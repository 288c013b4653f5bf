#pragma once
#include <functional>
#include <memory>
#include <utility>

// A caller's callback that runs at most once, however many paths try to end its call (the ad's close,
// the end of the loading time, a watchdog).
class OnceCallback {
public:
    explicit OnceCallback(std::function<void()> callback) : callback_(std::move(callback)) {}

    bool ran() const { return ran_; }
    // Runs it, unless it already ran; true when this call ran it.
    bool Run() {
        if (ran_) return false;
        ran_ = true;
        auto callback = std::move(callback_);
        if (callback) callback();
        return true;
    }
    // The callback itself, made to run once through this holder.
    std::function<void()> AsFunction(const std::shared_ptr<OnceCallback>& self) const {
        return [self] { self->Run(); };
    }

private:
    std::function<void()> callback_;
    bool ran_ = false;
};
