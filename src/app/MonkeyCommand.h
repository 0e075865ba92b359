#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/automation/ScriptRunner.h"

// "monkey SECONDS": plays at random for that much game time through the script
// commands a person's input maps to (taps on buttons and anywhere, drags, keys, bar
// slides), with a short pause between them. After each action it checks that the game
// is in a known state (a real screen state whose panel shows once no swap runs) and
// that nothing was logged that only a fault logs; either ends the run as a failure.
// At the end it logs what it did and the memory the process held at its start and end.
class MonkeyCommand : public engine::ScriptRunner::Command {
public:
    static constexpr const char* NAME = "monkey";

    MonkeyCommand(double seconds, std::uint64_t seed);
    ~MonkeyCommand() override;

    static void Register(engine::ScriptRunner& runner, std::uint64_t seed);
    // A log line that only a fault writes ("Exception in ...", "... not found").
    static bool LooksLikeAFault(const std::string& line);

    bool Step(engine::ScriptRunner& runner) override;
    void AfterFrame(engine::ScriptRunner& runner) override;

private:
    std::string NextAction(engine::ScriptRunner& runner);
    std::string TapSomething(engine::ScriptRunner& runner);
    std::string SlideABar();
    std::string Check(engine::ScriptRunner& runner) const;
    void Finish();

    double seconds_;
    double start_ = -1;
    std::mt19937_64 rng_;
    std::unique_ptr<engine::ScriptRunner::Command> current_;
    std::string action_;
    int actions_ = 0;
    std::set<std::string> states_;
    std::vector<std::string> faults_;  // lines the log sink caught
    long startKb_ = 0;
    bool sinkInstalled_ = false;
    engine::Log::Sink previousSink_;
};
