/*
 * Checks that run-wide state lasts while at least one Scene exists and returns to its initial
 * values when the last one goes or Reset is called. Get<T>() makes a block on first use, and
 * RunValue statics follow the same lifetime. That state is shared by the whole process, so each
 * test begins with Reset.
 */
#include "engine/RunState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace {
using engine::RunState;
using engine::RunValue;

struct Counters {
    int made = 0;
};
struct Block {
    std::vector<std::string> history;
};

// The façade of a subsystem: a published instance and a flag, run-owned.
struct Facade {
    static inline RunValue<Facade*> Instance{nullptr};
    static inline RunValue<bool> Shown{false};
    static inline RunValue<std::shared_ptr<std::string>> Name;
    int value = 7;
};

TEST(RunState, StateLivesAsLongAsTheScenesOfARun) {
    RunState::Reset();
    {
        engine::Scene first;
        RunState::Get<Block>().history.push_back("Home");
        Facade facade;
        Facade::Instance = &facade;
        Facade::Shown = true;
        Facade::Name = std::make_shared<std::string>("Bars");
        {
            // Its end must not clear anything, because the first scene is still alive.
            engine::Scene second;  // a second scene shares the run
        }
        EXPECT_EQ(RunState::Get<Block>().history.size(), 1u);
        EXPECT_EQ(Facade::Instance->value, 7);
        EXPECT_TRUE(Facade::Shown);
        EXPECT_EQ(Facade::Name->size(), 4u) << "a smart pointer reaches its target";
        EXPECT_TRUE(static_cast<bool>(Facade::Name));
        // The local facade dies at the end of this block, so the static pointer must let go of it
        // first.
        Facade::Instance = nullptr;
    }
    // The last scene went: every value starts again from its first one.
    EXPECT_TRUE(RunState::Get<Block>().history.empty());
    EXPECT_EQ(Facade::Instance.Get(), nullptr);
    EXPECT_FALSE(Facade::Shown);
    EXPECT_FALSE(static_cast<bool>(Facade::Name));
}

TEST(RunState, ResetDropsEveryBlockAndTheNextUseMakesItAgain) {
    RunState::Reset();
    RunState::Get<Counters>().made = 3;
    Facade::Shown = true;
    RunState::Reset();
    EXPECT_EQ(RunState::Get<Counters>().made, 0);
    EXPECT_FALSE(Facade::Shown);
    EXPECT_EQ(&RunState::Get<Counters>(), &RunState::Get<Counters>()) << "one block per run";
}

}  // namespace
