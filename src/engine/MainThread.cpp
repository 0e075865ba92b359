/*
 * Keeps posted callbacks in one queue behind a mutex. Drain swaps the queue into a local batch and
 * releases the lock before running it, so a callback may itself Post without deadlock; its entry
 * lands in the emptied queue.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/Contained.h"

namespace engine {
namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
    }
    for (auto& fn : batch)
        if (fn) RunContained(fn, "posted callback");
}

std::size_t MainThread::Pending() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

}  // namespace engine
