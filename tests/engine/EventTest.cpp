/*
 * Checks the order, identity and thread behaviour of engine::Event, mostly by comparing text:
 * handlers append their name and argument to the list behind g_calls, and Raised turns one raise
 * into a single string. The fixture points g_calls at its own vector in SetUp and sets it to null
 * in TearDown, so the noting handlers work only inside an EventTest. That list has no lock, so the
 * threaded test stands outside the fixture and counts hits in an atomic instead.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
using engine::Event;

std::vector<std::string>* g_calls = nullptr;

void Note(const std::string& who, int v) {
    std::string line = who;
    line += std::to_string(v);
    g_calls->push_back(line);
}

struct Listener {
    std::string name;
    void OnA(int v) { Note(name + ".A", v); }
    void OnB(int v) { Note(name + ".B", v); }
};
void FreeX(int v) {
    Note("X", v);
}
void FreeY(int v) {
    Note("Y", v);
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // Clears the list first, so the result covers this raise alone. With v = 1, OnA of p followed
    // by FreeX gives "p.A1 X1", and a raise that notes nothing gives an empty string.
    std::string Raised(Event<int>& e, int v = 1) {
        calls.clear();
        e.Raise(v);
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
    std::vector<std::string> calls;
};

TEST_F(EventTest, StartsWithOneDoNothingHandler) {
    Event<int> e;
    EXPECT_EQ(e.Count(), 0u);
    EXPECT_EQ(Raised(e), "");
    e.Remove(&FreeX);  // removing what is not there leaves the do-nothing handler
    Listener l{"l"};
    e.Remove<&Listener::OnA>(&l);
    e.Remove(&l);
    EXPECT_EQ(e.Count(), 0u);
    EXPECT_EQ(Raised(e), "");
    Event<> bare;
    bare.Raise();
    bare();
    EXPECT_EQ(bare.Count(), 0u);
}

TEST_F(EventTest, AddAndRemoveByHandlerIdentity) {
    Listener p{"p"}, q{"q"};
    struct Case {
        const char* name;
        std::function<void(Event<int>&)> edit;
        const char* raised;
    };
    const std::vector<Case> cases = {
        {"subscription order",
         [&](auto& e) {
             e.template Add<&Listener::OnA>(&p);
             e.Add(&FreeX);
             e.template Add<&Listener::OnB>(&q);
         },
         "p.A1 X1 q.B1"},
        {"add twice runs twice",
         [&](auto& e) {
             e.template Add<&Listener::OnA>(&p);
             e.template Add<&Listener::OnA>(&p);
             e.Add(&FreeX);
             e.Add(&FreeX);
         },
         "p.A1 p.A1 X1 X1"},
        {"remove once leaves one",
         [&](auto& e) {
             e.template Add<&Listener::OnA>(&p);
             e.Add(&FreeX);
             e.template Add<&Listener::OnA>(&p);
             e.Add(&FreeX);
             // The list is p.A, X, p.A, X here. Dropping the first match both times or the last
             // match both times leaves p.A, X alike, so this case does not settle which one goes.
             e.template Remove<&Listener::OnA>(&p);
             e.Remove(&FreeX);
         },
         "p.A1 X1"},
        {"a member handler matches only its object and method",
         [&](auto& e) {
             e.template Add<&Listener::OnA>(&p);
             e.template Add<&Listener::OnA>(&q);
             e.template Remove<&Listener::OnB>(&p);
             e.template Remove<&Listener::OnA>(&q);
         },
         "p.A1"},
        {"a free handler matches only itself",
         [&](auto& e) {
             e.Add(&FreeX);
             e.Add(&FreeY);
             e.Remove(&FreeY);
             e.Remove(&FreeY);
         },
         "X1"},
        {"owner-keyed callables",
         [&](auto& e) {
             e.Add(&p, [](int v) { Note("lambda-p", v); });
             e.Add(&q, [](int v) { Note("lambda-q", v); });
             e.template Add<&Listener::OnA>(&p);
             e.Remove(&p);  // the callable of p, not p's member handler
         },
         "lambda-q1 p.A1"},
        {"removing all of them",
         [&](auto& e) {
             e.template Add<&Listener::OnA>(&p);
             e.Add(&FreeX);
             e.template Remove<&Listener::OnA>(&p);
             e.Remove(&FreeX);
         },
         ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Event<int> e;
        tc.edit(e);
        EXPECT_EQ(Raised(e), tc.raised);
    }
}

// Edits the list while it is being raised. It adds no note, so only its counter shows that it ran
// once.
struct SelfRemover {
    Event<int>* event = nullptr;
    int calls = 0;
    void Handle(int) {
        ++calls;
        event->Remove<&SelfRemover::Handle>(this);
    }
};
struct Adder {
    Event<int>* event = nullptr;
    void Handle(int) {
        g_calls->push_back("adder");
        event->Add(&FreeY);
    }
};

TEST_F(EventTest, AdditionsDuringARaiseApplyFromTheNextRaiseRemovalsAtOnce) {
    Event<int> e;
    SelfRemover remover{&e};
    Adder adder{&e};
    e.Add<&SelfRemover::Handle>(&remover);
    e.Add<&Adder::Handle>(&adder);
    e.Add(&FreeX);
    EXPECT_EQ(Raised(e), "adder X1");  // FreeY was added during this raise: not called yet
    EXPECT_EQ(remover.calls, 1);
    // The first raise added one FreeY, which runs now; the second FreeY, added during this raise,
    // waits, so there is one Y2 and not two.
    EXPECT_EQ(Raised(e, 2), "adder X2 Y2");
    EXPECT_EQ(remover.calls, 1);
    e.Remove<&Adder::Handle>(&adder);

    // A handler that removes a later one: the later one is not called, in this raise
    // either (it is typically removed because its object is being freed). Another
    // callable of the same owner still runs.
    Event<int> f;
    int owner = 0;
    f.Add(&f, [&f](int) {
        g_calls->push_back("first");
        f.Remove(&FreeX);
    });
    f.Add(&FreeX);
    f.Add(&owner, [](int) { g_calls->push_back("kept"); });
    f.Add(&owner, [](int) { g_calls->push_back("second"); });
    f.Add(&f, [&f, &owner](int) { f.Remove(&owner); });  // the owner's last one
    // Raise one: FreeX goes before its turn, and the final callable removes "second" after it has
    // run. Raise two removes "kept" the same way, which leaves "first" as the only note of raise
    // three.
    EXPECT_EQ(Raised(f), "first kept second");
    EXPECT_EQ(Raised(f), "first kept");
    EXPECT_EQ(Raised(f), "first");
}

// The usual reason for a removal during a raise: a handler frees another listener.
TEST_F(EventTest, AListenerFreedByAnEarlierHandlerIsNotCalled) {
    Event<int> e;
    auto doomed = std::make_unique<Listener>(Listener{"Doomed"});
    e.Add(&e, [&](int) {
        // Remove comes before the reset because the address is the key: after the reset, get()
        // returns null and would no longer match the entry.
        e.Remove<&Listener::OnA>(doomed.get());
        doomed.reset();
    });
    e.Add<&Listener::OnA>(doomed.get());
    EXPECT_EQ(Raised(e), "");
}

// Subscribing and unsubscribing from many threads while another raises: no update is
// lost and a raise never sees a torn list. Runs under the thread sanitizer in CI.
TEST(EventThreadsTest, ConcurrentSubscribersAndRaises) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 300;
    Event<int> e;
    std::atomic<long> hits{0};
    std::atomic<bool> stop{false};
    // One int per subscription, used only for its address as a unique key: thread 1 with i = 5
    // takes owners[305]. The vector is never resized, so the addresses hold until the removals.
    std::vector<int> owners(kThreads * kPerThread);

    std::thread raiser([&] {
        while (!stop.load()) {
            e.Raise(1);
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                e.Add(&owners[static_cast<std::size_t>(t * kPerThread + i)], [&hits](int v) { hits += v; });
        });
    for (auto& th : threads) th.join();
    threads.clear();
    // EXPECT and not ASSERT: a fatal failure would return while raiser is still joinable, and its
    // destructor would end the program.
    EXPECT_EQ(e.Count(), static_cast<std::size_t>(kThreads * kPerThread));
    const long afterAdds = hits.load();
    e.Raise(1);
    // At least 8 * 300 = 2400 more hits; the raiser may add further ones between the two reads, so
    // the count cannot be exact.
    EXPECT_GE(hits.load() - afterAdds, kThreads * kPerThread);

    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                e.Remove(&owners[static_cast<std::size_t>(t * kPerThread + i)]);
        });
    for (auto& th : threads) th.join();
    stop = true;
    // The raiser is joined before the exact comparison below, so a raise still in progress cannot
    // add hits between the two reads.
    raiser.join();
    EXPECT_EQ(e.Count(), 0u);
    const long before = hits.load();
    e.Raise(1);
    EXPECT_EQ(hits.load(), before);
}

}  // namespace
