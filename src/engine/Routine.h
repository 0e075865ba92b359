#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace engine {

class Component;
struct RoutineState;

// A timed sequence written as a C++20 coroutine and owned by a component:
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds{0.5f};   // scaled game time
//       co_await engine::NextFrame{};
//   }
//   StartRoutine(Blink());
//
// It runs at once up to its first wait, then resumes in the routine step of the frame
// loop (EndOfFrame waits resume after drawing). Every other wait, a zero one included,
// lasts at least until the next frame. Deactivating or destroying the owner stops it and
// frees its frame; the owner may even be destroyed from inside the routine's own step.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

enum class RoutineWait : std::uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Other, Done };

// What the scheduler keeps of one started routine.
struct RoutineState {
    Routine::Handle handle{};
    Component* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0.0;
    std::int64_t suspendedFrame = 0;
    std::shared_ptr<RoutineState> waitingOn;
    std::string ownerLabel;  // for the log, once the owner may be gone
    bool running = false;
    bool stopRequested = false;
    bool Finished() const { return wait == RoutineWait::Done; }
};

// A started routine: stop it, or await it from another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const { return state_ && !state_->Finished(); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    bool await_ready() const noexcept { return !Running(); }
    // False (go on at once, after a log line) when a routine awaits its own handle.
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
void Suspend(Routine::Handle h, RoutineWait wait, double seconds);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::Suspend(h, RoutineWait::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::Suspend(h, RoutineWait::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::Suspend(h, RoutineWait::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::Suspend(h, RoutineWait::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

}  // namespace engine
