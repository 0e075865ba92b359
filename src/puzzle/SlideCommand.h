#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "engine/automation/ScriptRunner.h"

class Bar;

// The script command
//
//   slide KEY DX DY
//
// drags the board's bar of that key (0 is the red bar) DX cells to the right (negative:
// left) or DY cells up (negative: down) with real pointer events: a press on the bar's
// centre, a move over a few frames, a release; then it waits until the bar has settled
// (its drop ease and any slide out through the gate). It fails when the board has no
// bar of that key. A bar that its neighbours stop short moves as far as it can; the
// command logs where it ended.
class SlideCommand : public engine::ScriptRunner::Command {
public:
    static constexpr const char* NAME = "slide";
    static constexpr int MOVE_FRAMES = 6;
    static constexpr int SETTLE_FRAMES_MAX = 180;

    // Registers "slide" with the runner.
    static void Register(engine::ScriptRunner& runner);
    static std::unique_ptr<engine::ScriptRunner::Command> Make(const std::vector<std::string>& args,
                                                               std::string& error);

    SlideCommand(std::string key, int dx, int dy) : key_(std::move(key)), dx_(dx), dy_(dy) {}
    bool Step(engine::ScriptRunner& runner) override;

private:
    bool Begin(engine::ScriptRunner& runner);
    bool Settled() const;

    std::string key_;
    int dx_ = 0, dy_ = 0;
    int frame_ = 0;
    int settleFrames_ = 0;
    engine::Vec2 from_{}, to_{}, startCell_{};
    std::weak_ptr<void> barAlive_;
    Bar* bar_ = nullptr;
};
