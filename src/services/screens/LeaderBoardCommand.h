#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"

// The script command
//
//   expect-leaderboard ROWS MINE BLOCK
//
// checks the leaderboard on screen: ROWS score rows, the rows highlighted as the
// player's (MINE: their numbers from the top, comma separated, or "none"), and the
// block with the player's place shown ("block") or not ("noblock").
class LeaderBoardCommand : public engine::ScriptRunner::Command {
public:
    static constexpr const char* NAME = "expect-leaderboard";

    static void Register(engine::ScriptRunner& runner);
    static std::unique_ptr<engine::ScriptRunner::Command> Make(const std::vector<std::string>& args,
                                                               std::string& error);

    LeaderBoardCommand(int rows, std::string mine, bool block)
        : rows_(rows), mine_(std::move(mine)), block_(block) {}
    bool Step(engine::ScriptRunner& runner) override;

private:
    int rows_;
    std::string mine_;
    bool block_;
};
