/*
 * Checks that callbacks posted to engine::MainThread run at the start of a scene tick, on the
 * ticking thread and in the order posted. The fixture drains the queue in SetUp, so the Pending
 * counts start from zero, and the callbacks capture test locals by reference, so each test ticks
 * until they have run.
 */
#include "engine/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineFixture.h"

namespace {
using enginetest::EngineTest;
using enginetest::Probe;

class MainThreadTest : public EngineTest {};

// Many producers post while the main loop keeps ticking; every callback runs once, on
// the main thread, and each producer's callbacks run in the order it posted them.
TEST_F(MainThreadTest, PostsFromManyThreadsRunOnTheMainThreadInArrivalOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 10000;
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<int> lastSeen(kThreads, -1);  // touched only by the main thread
    long ran = 0;
    long outOfOrder = 0;
    long offMain = 0;
    std::atomic<int> producersDone{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                engine::MainThread::Post([&, t, i] {
                    ++ran;
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    // lastSeen starts at -1, so a producer's first i must be 0 and each later one
                    // exactly one more; a lost, repeated or swapped post breaks the chain.
                    if (i != lastSeen[static_cast<std::size_t>(t)] + 1) ++outOfOrder;
                    lastSeen[static_cast<std::size_t>(t)] = i;
                });
            ++producersDone;
        });
    int frames = 0;
    while (producersDone.load() < kThreads) {
        Tick();
        ++frames;
    }
    for (auto& p : producers) p.join();
    // Posts made after the loop's last drain are still queued when the producers finish; this tick
    // runs them.
    Tick();
    EXPECT_EQ(ran, static_cast<long>(kThreads) * kPerThread);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(lastSeen[static_cast<std::size_t>(t)], kPerThread - 1);
    EXPECT_GT(frames, 0);
}

TEST_F(MainThreadTest, DrainedAtFrameStartAndLaterPostsWaitAFrame) {
    auto* p = Make("O")->AddComponent<Probe>("P", &journal, true);
    p->onStart = [&](Probe&) { engine::MainThread::Post([&] { journal.Add("posted-in-start"); }); };
    engine::MainThread::Post([&] {
        journal.Add("first");
        engine::MainThread::Post([&] { journal.Add("posted-while-draining"); });
    });
    engine::MainThread::Post([&] { throw std::runtime_error("callback failed"); });
    engine::MainThread::Post([&] { throw 42; });
    engine::MainThread::Post([&] { journal.Add("second"); });
    engine::MainThread::Post(nullptr);
    journal.Clear();
    // Six calls to Post but five entries: the null callback is not queued.
    EXPECT_EQ(engine::MainThread::Pending(), 5u);
    Tick();
    EXPECT_EQ(journal.Joined(), "first second P.Start P.Update");
    EXPECT_EQ(LogsContaining("Exception in posted callback"), 2u);
    EXPECT_EQ(LogsContaining("callback failed"), 1u);
    journal.Clear();
    Tick();
    // The nested post was queued during the drain, before Start ran, so it comes first.
    EXPECT_EQ(journal.Joined(), "posted-while-draining posted-in-start P.Update");
}

}  // namespace
