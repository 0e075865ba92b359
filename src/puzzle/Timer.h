#pragma once
#include <functional>

#include "engine/Component.h"

// A small scheduler: runs `task` after `delay` seconds of game (scaled) time, on a
// routine owned by `behaviour`, so the task is dropped when the component is deactivated
// or destroyed first. The handle stops it early.
class Timer {
public:
    Timer() = delete;
    static engine::RoutineHandle Schedule(engine::Component& behaviour, float delay,
                                          std::function<void()> task);
};
