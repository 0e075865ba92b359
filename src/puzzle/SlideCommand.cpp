/*
 * Plays a drag as a series of pointer events, at most one per Step: a press, the moves, a release,
 * then a wait until the bar is at rest. frame_ alone picks the phase, and Step returns true once
 * the command is over. Begin runs in the first Step and fills in the bar, the two end points and
 * the start cell that the later phases rely on.
 */
#include "puzzle/SlideCommand.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Tween.h"
#include "puzzle/Bar.h"
#include "puzzle/BarRegion.h"

using engine::PointerAction;
using engine::Vec2;

namespace {
bool ParseInt(const std::string& text, int& out) {
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so "2x" would pass as 2; comparing the
        // count of characters read refuses it. Text with no number, or one too large for an int,
        // throws and ends in the catch.
        if (used != text.size()) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

void SlideCommand::Register(engine::ScriptRunner& runner) {
    runner.RegisterCommand(NAME, &SlideCommand::Make);
}

std::unique_ptr<engine::ScriptRunner::Command> SlideCommand::Make(const std::vector<std::string>& args,
                                                                  std::string& error) {
    int dx = 0, dy = 0;
    if (args.size() != 3 || !ParseInt(args[1], dx) || !ParseInt(args[2], dy)) {
        error = "slide needs a bar key and two whole numbers of cells: slide KEY DX DY";
        return nullptr;
    }
    return std::make_unique<SlideCommand>(args[0], dx, dy);
}

bool SlideCommand::Begin(engine::ScriptRunner& runner) {
    const BarRegion* board = BarRegion::instance;
    bar_ = board ? board->FindBar(key_) : nullptr;
    if (!bar_ || !bar_->Object().ActiveInHierarchy()) {
        runner.Fail(board ? "slide: the board has no bar " + key_ + " (its object would be Bar_" + key_ + ")"
                          : "slide: there is no board");
        return false;
    }
    // bar_ is a raw pointer, so the later phases test this token before they touch it: a board
    // reloaded in the middle of the drag takes the bar away.
    barAlive_ = bar_->Object().AliveToken();
    startCell_ = bar_->pos;
    const engine::SceneObject* parent = bar_->Object().Parent();
    const Vec2 local = bar_->Rect().localPosition();
    const Vec2 by = Vec2{static_cast<float>(dx_), static_cast<float>(dy_)} * bar_->barSize;
    from_ = bar_->Rect().WorldCenter();
    // The step is added in the parent's space, where the bar's local position is measured, and
    // then mapped to world space, so a scaled board still gives a drag of whole cells.
    to_ = parent ? parent->Rect().localToWorld().Apply(local + by) : from_ + by;
    return true;
}

bool SlideCommand::Settled() const {
    if (barAlive_.expired()) return true;  // reloaded meanwhile: nothing left to wait for
    // After the release either the bar's object or its separate visual may still be tweening, so
    // both have to be idle.
    if (bar_->Dragging() || engine::Tween::Count(bar_->Object()) > 0) return false;
    return !bar_->visual || engine::Tween::Count(*bar_->visual) == 0;
}

bool SlideCommand::Step(engine::ScriptRunner& runner) {
    if (frame_ == 0) {
        // A failed Begin ends the command before any press is sent, so no pointer is left held
        // down.
        if (!Begin(runner)) return true;
        engine::Input::PushPointer({PointerAction::Down, from_, 0});
    } else if (frame_ <= MOVE_FRAMES) {
        // Runs from 1/6 at frame 1 to 1 at frame 6, so the last move already lies on the target
        // when the release comes.
        const float t = static_cast<float>(frame_) / static_cast<float>(MOVE_FRAMES);
        engine::Input::PushPointer({PointerAction::Move, Vec2::Lerp(from_, to_, t), 0});
    } else if (frame_ == MOVE_FRAMES + 1) {
        engine::Input::PushPointer({PointerAction::Up, to_, 0});
    } else {
        // The counter grows only while the bar is unsettled. The 180th such step stops waiting and
        // falls through to the report, so an endless tween cannot hang the script.
        if (!Settled() && ++settleFrames_ < SETTLE_FRAMES_MAX) {
            ++frame_;
            return false;
        }
        if (!barAlive_.expired()) {
            // Stopping short is logged and is no failure: a request for 3 0 that moves two cells
            // logs (2, 0).
            const Vec2 moved = bar_->pos - startCell_;
            if (moved != Vec2{static_cast<float>(dx_), static_cast<float>(dy_)})
                engine::Log::Info("slide " + key_ + ": the bar moved by (" +
                                  std::to_string(static_cast<int>(moved.x)) + ", " +
                                  std::to_string(static_cast<int>(moved.y)) + ") cells");
        }
        return true;
    }
    ++frame_;
    return false;
}
