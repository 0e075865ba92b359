/*
 * Waits in a coroutine, then calls the task, which the coroutine holds by value so that it
 * outlives the Schedule call.
 */
#include "puzzle/Timer.h"

namespace {
engine::Routine WaitThenRun(float delay, std::function<void()> task) {
    co_await engine::WaitForSeconds{delay};
    task();
}
}  // namespace

engine::RoutineHandle Timer::Schedule(engine::Component& behaviour, float delay, std::function<void()> task) {
    return behaviour.StartRoutine(WaitThenRun(delay, std::move(task)));
}
