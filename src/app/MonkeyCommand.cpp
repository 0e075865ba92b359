/*
 * Plays the game at random for a set time and stops at the first sign of trouble. Step alternates
 * short waits with random actions, writes each as script text and has the runner turn it into a
 * command, which it steps until it ends. After each action it checks the screen state and the log
 * lines a sink has collected. Random choices come from one seeded generator; the list of faults is
 * shared with the sink under a mutex.
 */
#include "app/MonkeyCommand.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "flow/GameManager.h"
#include "flow/UiManager.h"
#include "progress/screens/LevelController.h"
#include "puzzle/Bar.h"
#include "puzzle/BarRegion.h"
#include "shared/GameState.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Lines the sink caught since the last check; the sink may run on any thread.
std::mutex g_faultsMutex;
// Points at the running command's faults_, or is null when nobody collects, so a late sink call
// drops its line rather than touching a dead object.
std::vector<std::string>* g_faults = nullptr;

// The second field of statm counts pages: 5000 pages of 4096 bytes give 5000 * 4 = 20000 KB. Gives
// 0 where the file can't be read.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Walks the tree depth first. An inactive object ends its branch, and one holding both a usable
// button and toggle is listed twice, doubling its chance of being picked.
void CollectPressable(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.ActiveSelf()) return;
    // A locked level shows its lock; pressing it does nothing, and there are dozens.
    const auto* level = o.GetComponent<UITemplate::LevelController>();
    if (auto* b = o.GetComponent<engine::Button>(); b && b->IsInteractable() && (!level || level->_available))
        out.push_back(&o);
    if (auto* t = o.GetComponent<engine::Toggle>(); t && t->IsInteractable()) out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectPressable(*o.Child(i), out);
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
    return buffer;
}

}  // namespace

MonkeyCommand::MonkeyCommand(double seconds, std::uint64_t seed) : seconds_(seconds), rng_(seed) {}

// Covers a command dropped mid-run or ended by a refused action; otherwise the sink would keep
// pointing at a destroyed faults_.
MonkeyCommand::~MonkeyCommand() {
    Finish();
}

void MonkeyCommand::Register(engine::ScriptRunner& runner, std::uint64_t seed) {
    runner.RegisterCommand(
        NAME,
        [seed](const std::vector<std::string>& args,
               std::string& error) -> std::unique_ptr<engine::ScriptRunner::Command> {
            double seconds = 0;
            if (args.size() == 1) {
                const auto [end, ec] =
                    std::from_chars(args[0].data(), args[0].data() + args[0].size(), seconds);
                // The whole argument must parse: "30" passes, "30s" stops at the s and is refused,
                // as are 0 and negatives.
                if (ec == std::errc() && end == args[0].data() + args[0].size() && seconds > 0)
                    return std::make_unique<MonkeyCommand>(seconds, seed);
            }
            error = "usage: monkey SECONDS (a positive number)";
            return nullptr;
        });
}

bool MonkeyCommand::LooksLikeAFault(const std::string& line) {
    // Each marks code that went wrong, not a player's doing: a thrown exception, a
    // resource or node the scene expected, a broken hierarchy or animation.
    static const char* const MARKERS[] = {
        "Exception in ",  "not found",   "needs a parent", "would make a cycle",
        "is freed by",    "not started", "made nothing",   "did not end",
        "Capture failed", "no renderer", "cannot be kept", "Preferences not saved",
    };
    return std::any_of(std::begin(MARKERS), std::end(MARKERS),
                       [&](const char* m) { return line.find(m) != std::string::npos; });
}

// Repeated calls do nothing. The old sink goes back before g_faults is cleared, and taking the
// lock waits for a line being added on another thread.
void MonkeyCommand::Finish() {
    if (!sinkInstalled_) return;
    sinkInstalled_ = false;
    engine::Log::SetSink(previousSink_);
    std::lock_guard lock(g_faultsMutex);
    g_faults = nullptr;
}

// Picks one active bar and a move of 1 to 3 either way, never 0. For key K and a move of -2 the
// text is "slide K -2 0" when horizontal and "slide K 0 -2" otherwise. An empty result means there
// is nothing to slide.
std::string MonkeyCommand::SlideABar() {
    const BarRegion* board = BarRegion::instance;
    if (!board || board->listBars.empty()) return {};
    std::vector<Bar*> bars;
    for (const auto& [cell, bar] : board->listBars)
        if (bar && bar->Object().ActiveInHierarchy()) bars.push_back(bar);
    if (bars.empty()) return {};
    const Bar* bar = bars[std::uniform_int_distribution<std::size_t>(0, bars.size() - 1)(rng_)];
    int by = std::uniform_int_distribution<int>(1, 3)(rng_);
    if (rng_() % 2) by = -by;
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) on "literal" + string.
    std::string slide = "slide ";
    slide += bar->key;
    slide += bar->isHorizontal ? " " : " 0 ";
    slide += std::to_string(by);
    if (bar->isHorizontal) slide += " 0";
    return slide;
}

std::string MonkeyCommand::TapSomething(engine::ScriptRunner& runner) {
    std::vector<SceneObject*> pressable;
    CollectPressable(runner.GetScene().Root(), pressable);
    pressable.erase(std::remove_if(pressable.begin(), pressable.end(),
                                   [&](SceneObject* o) { return !runner.Clickable(*o); }),
                    pressable.end());
    if (pressable.empty()) return {};
    SceneObject* target =
        pressable[std::uniform_int_distribution<std::size_t>(0, pressable.size() - 1)(rng_)];
    const Vec2 at = runner.ToScript(target->Rect().WorldCenter());
    return "tap " + Number(at.x) + " " + Number(at.y);
}

std::string MonkeyCommand::NextAction(engine::ScriptRunner& runner) {
    const engine::Rect canvas = runner.GetScene().CanvasRect();
    std::uniform_real_distribution<float> x(0, canvas.width), y(0, canvas.height);
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
    // Mostly wait for a screen swap to end, as a person would; now and then act during
    // one, where input must be ignored rather than queued.
    const auto* ui = runner.GetScene().Root().GetComponentInChildren<UITemplate::UiManager>();
    // During a swap only rolls 0 to 9 get past this, and they all fall in the first branch below,
    // so the action is then a tap on a control, or a wait if none can be pressed.
    if (ui && ui->Swapping() && roll >= 10) return "wait 0.1";
    std::string action;
    // The bounds are running totals: 40 in 100 press a control, 30 slide a bar, 8 tap anywhere, 10
    // drag, 7 press escape and 5 send another key.
    if (roll < 40)
        action = TapSomething(runner);
    else if (roll < 70)
        action = SlideABar();
    else if (roll < 78)
        action = "tap " + Number(x(rng_)) + " " + Number(y(rng_));
    else if (roll < 88)
        action = "drag " + Number(x(rng_)) + " " + Number(y(rng_)) + " " + Number(x(rng_)) + " " +
                 Number(y(rng_)) + " " + Number(std::uniform_real_distribution<float>(0, 0.6f)(rng_));
    else if (roll < 95)
        action = "key escape";
    else {
        static const char* const KEYS[] = {"tab", "shift+tab", "left",  "right",
                                           "up",  "down",      "enter", "space"};
        action = std::string("key ") +
                 KEYS[std::uniform_int_distribution<std::size_t>(0, std::size(KEYS) - 1)(rng_)];
    }
    // Nothing to press or slide: wait instead, as a person would for the screen.
    if (action.empty()) action = "wait " + Number(std::uniform_real_distribution<float>(0.1f, 0.5f)(rng_));
    return action;
}

// An empty result means no problem was found. A hidden panel is accepted during a swap, in state
// None, and when the state has no panel.
std::string MonkeyCommand::Check(engine::ScriptRunner& runner) const {
    const UITemplate::GameState state = UITemplate::GameManager::GetGameState();
    const std::string name = UITemplate::GameStateName(state);
    if (!UITemplate::ParseGameState(name)) return "the state is no screen state (" + name + ")";
    const auto* ui = runner.GetScene().Root().GetComponentInChildren<UITemplate::UiManager>();
    if (ui && !ui->Swapping() && state != UITemplate::GameState::None) {
        const SceneObject* panel = ui->Panel(state);
        if (panel && !panel->ActiveInHierarchy()) return "the state is " + name + " but its panel is hidden";
    }
    return {};
}

bool MonkeyCommand::Step(engine::ScriptRunner& runner) {
    // A negative start_ marks the first call, so the clock and sink are set up when the command
    // begins to run, not when it is built.
    if (start_ < 0) {
        start_ = engine::Time::unscaledTime;
        startKb_ = ResidentKb();
        {
            std::lock_guard lock(g_faultsMutex);
            g_faults = &faults_;
        }
        // Every line still goes where it went without the monkey.
        previousSink_ = engine::Log::GetSink();
        // Holds its own copy of the old sink and passes the line on before taking the lock, so the
        // lock isn't held while that sink runs.
        engine::Log::SetSink([previous = previousSink_](std::string_view line) {
            if (previous) {
                previous(line);
            } else {
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
            }
            const std::string text(line);
            if (!LooksLikeAFault(text)) return;
            std::lock_guard lock(g_faultsMutex);
            if (g_faults) g_faults->push_back(text);
        });
        sinkInstalled_ = true;
    }
    for (;;) {
        if (!current_) {
            // Time is looked at only between actions, so the last one may run past the limit.
            if (engine::Time::unscaledTime - start_ >= seconds_) {
                // The old sink is back before the report is logged, so the report isn't searched
                // for faults.
                Finish();
                std::string seen;
                for (const auto& n : states_) {
                    if (!seen.empty()) seen += ' ';
                    seen += n;
                }
                engine::Log::Info("Monkey: " + std::to_string(actions_) + " actions in " +
                                  std::to_string(static_cast<int>(seconds_)) + " s; screens " + seen +
                                  "; resident memory " + std::to_string(startKb_ / 1024) +
                                  " MB at the start, " + std::to_string(ResidentKb() / 1024) +
                                  " MB at the end");
                return true;
            }
            // A short pause between actions, then the next one.
            action_ = actions_ % 2 == 0
                          ? "wait " + Number(std::uniform_real_distribution<float>(0.0f, 0.4f)(rng_))
                          : NextAction(runner);
            std::string error;
            current_ = runner.MakeCommand(action_, error);
            if (!current_) {
                runner.Fail("monkey: " + action_ + ": " + error);
                return true;
            }
        }
        // An unfinished command is kept for the next call; a finished one lets the loop start
        // another at once.
        if (!current_->Step(runner)) return false;
        current_.reset();
        ++actions_;
        states_.insert(UITemplate::GameStateName(UITemplate::GameManager::GetGameState()));
        std::string problem = Check(runner);
        if (problem.empty()) {
            std::lock_guard lock(g_faultsMutex);
            if (!faults_.empty()) problem = "logged \"" + faults_.front() + "\"";
        }
        if (!problem.empty()) {
            Finish();
            // The count already includes this action, so trouble in the very first wait reads
            // "after action 1".
            runner.Fail("monkey, after action " + std::to_string(actions_) + " (" + action_ +
                        "): " + problem);
            return true;
        }
    }
}

// There is no command before the first Step or once the run has ended.
void MonkeyCommand::AfterFrame(engine::ScriptRunner& runner) {
    if (current_) current_->AfterFrame(runner);
}
