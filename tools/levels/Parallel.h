#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace levels {

// Runs work(index, worker) for every index in [0, count) on up to `jobs` threads, the
// caller's among them. Workers are numbered 0..jobs-1 so that each can keep its own solver;
// indices are handed out one at a time, so long searches do not hold up the short ones.
// An exception in any worker ends the run and is thrown again here.
template <class Work>
void ForEachIndex(size_t count, int jobs, Work&& work) {
    const size_t threads = std::min(static_cast<size_t>(std::max(jobs, 1)), count);
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) work(i, 0);
        return;
    }
    std::atomic<size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    auto run = [&](int worker) {
        try {
            for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i, worker);
        } catch (...) {
            // Out of memory, say: the other workers stop, and the caller gets the exception.
            next = count;
            const std::lock_guard lock(failing);
            if (!failure) failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> pool;
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(run, static_cast<int>(t));
        run(0);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace levels
