/*
 * Owns coroutine frames until the scheduler takes them, and records in a routine's state what it
 * waits for before it pauses.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    if (state_.get() == &s) {
        Log::Info("A routine awaits itself; it goes on at once");
        return false;
    }
    s.wait = RoutineWait::Other;
    // Shared ownership keeps the awaited state readable after its own routine ends, when the
    // scheduler looks for Finished.
    s.waitingOn = state_;
    s.suspendedFrame = Time::frameCount;
    return true;
}

namespace detail {
void Suspend(Routine::Handle h, RoutineWait wait, double seconds) {
    RoutineState& s = *h.promise().state;
    s.wait = wait;
    s.suspendedFrame = Time::frameCount;
    // At time 10, a wait of 0.5 gives resumeAt 10.5 on the clock it names.
    if (wait == RoutineWait::Seconds) s.resumeAt = Time::time + seconds;
    if (wait == RoutineWait::SecondsRealtime) s.resumeAt = Time::unscaledTime + seconds;
}
}  // namespace detail

}  // namespace engine
