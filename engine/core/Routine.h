#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

// What a suspended sequence waits for.
struct RoutineWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0.0;  // Time::time or Time::unscaledTime to reach
    int64_t frame = 0;   // frame in which the wait began
};

// A timed sequence: a C++20 coroutine that co_awaits the waits below or another Routine. Started by
// Behaviour::StartCoroutine, resumed by the runtime between frames.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // the nested sequence this one awaits
        std::exception_ptr error;
        std::exception_ptr childError;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {})), parent_(std::exchange(other.parent_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
            parent_ = std::exchange(other.parent_, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting another sequence runs it at once; the awaiting one goes on when it has finished.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume();

private:
    Handle handle_;
    promise_type* parent_ = nullptr;
};

// Waits the given seconds of scaled time (held while the time scale is 0); 0 or less means the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Goes on in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Goes on at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
