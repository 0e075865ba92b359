#pragma once
#include <functional>

namespace engine {

// The one door for callbacks that arrive on other threads: Post from anywhere, and the
// loop runs them at the start of the next frame on the main thread, in arrival order.
class MainThread {
public:
    static void Post(std::function<void()> fn);
    // Runs what was posted before this call; callbacks posted meanwhile wait a frame.
    static void Drain();
    static std::size_t Pending();
};

}  // namespace engine
