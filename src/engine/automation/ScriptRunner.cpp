/*
 * Turns script lines into commands and steps them one at a time around the game's frames. LoadText
 * splits the lines and builds a throwaway command from each to catch mistakes early; BeforeFrame
 * builds a line again, with fresh state, when its turn comes. Commands push pointer and key events
 * into Input or check the scene and the hooks, and a failure goes through Fail, which ends the
 * run. The game's own commands must be registered before loading, because an unknown name makes
 * the load fail.
 */
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {

using Args = std::vector<std::string>;

// The number must fill the whole string: "1.5" parses, while "1.5s" stops before the end and an
// empty string gives an error code. from_chars ignores the locale, so the decimal point is the
// same on every machine.
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Callers check the argument count first, since the indexing here does not. On failure the values
// before the bad one have already been written to `out`.
bool ParseFloats(const Args& args, std::size_t from, std::size_t count, float* out, std::string& error) {
    for (std::size_t i = 0; i < count; ++i)
        if (!ParseFloat(args[from + i], out[i])) {
            error = "not a number: " + args[from + i];
            return false;
        }
    return true;
}

void CollectVisibleByName(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    // An inactive object hides its whole subtree, so stopping here means that testing ActiveSelf
    // at each level from the root is enough.
    if (!o.ActiveSelf()) return;
    if (o.Name() == name) out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectVisibleByName(*o.Child(i), name, out);
}

// Commands that finish after a fixed sequence of per-frame steps.
class Elapsed {
public:
    double Seconds() {
        // The clock starts at the first call, not at construction, so a command counts from its
        // first Step. Any negative value means not started.
        if (start_ < 0) start_ = Time::unscaledTime;
        return Time::unscaledTime - start_;
    }

private:
    double start_ = -1;
};

class WaitCommand : public ScriptRunner::Command {
public:
    explicit WaitCommand(float s) : seconds_(s) {}
    // The small tolerance keeps rounding in the time difference from costing an extra frame. With
    // frames of 0.25 s, `wait 0.5` sees 0, 0.25 and 0.5 and ends on the third Step; `wait 0` ends
    // on the first.
    bool Step(ScriptRunner&) override { return clock_.Seconds() + 1e-9 >= seconds_; }

private:
    float seconds_;
    Elapsed clock_;
};

// Presses in one frame and releases in the next, so the game gets a frame with the pointer held
// down.
class TapCommand : public ScriptRunner::Command {
public:
    TapCommand(std::string node, std::optional<Vec2> point) : node_(std::move(node)), point_(point) {}
    bool Step(ScriptRunner& runner) override {
        if (step_++ == 0) {
            if (point_) {
                // The position is worked out once and kept in at_, so the release lands where the
                // press did even if the node moves or disappears in between.
                at_ = runner.FromScript(*point_);
            } else {
                SceneObject* target = runner.ResolveNode(node_);
                // ResolveNode has already called Fail, so reporting done just lets the runner drop
                // this command.
                if (!target) return true;
                at_ = target->Rect().WorldCenter();
            }
            Input::PushPointer({PointerAction::Down, at_, 0});
            return false;
        }
        Input::PushPointer({PointerAction::Up, at_, 0});
        return true;
    }

private:
    std::string node_;
    std::optional<Vec2> point_;
    Vec2 at_{};
    int step_ = 0;
};

// Presses on the first Step, moves on the following ones, and uses one last Step after the release
// to finish.
class DragCommand : public ScriptRunner::Command {
public:
    DragCommand(Vec2 from, Vec2 to, float seconds) : from_(from), to_(to), seconds_(seconds) {}
    bool Step(ScriptRunner& runner) override {
        // The end points are converted on every Step, so they follow the canvas if its size
        // changes during the drag.
        const Vec2 a = runner.FromScript(from_), b = runner.FromScript(to_);
        if (!pressed_) {
            pressed_ = true;
            // Called only to start the clock, so that the drag time runs from the press and not
            // from the first move.
            clock_.Seconds();
            Input::PushPointer({PointerAction::Down, a, 0});
            return false;
        }
        if (released_) return true;
        // A time of zero or less skips the division and jumps straight to the end. With 0.5 s, a
        // Step at 0.25 s gives t = 0.5, the midpoint.
        const double t = seconds_ <= 0 ? 1.0 : clock_.Seconds() / seconds_;
        const float f = t >= 1.0 ? 1.0f : static_cast<float>(t);
        Input::PushPointer({PointerAction::Move, Vec2::Lerp(a, b, f), 0});
        if (f >= 1.0f) {
            released_ = true;
            // The Move above has already reached b, because f is exactly 1 here. Returning false
            // afterwards gives the release a frame of its own before the next command starts.
            Input::PushPointer({PointerAction::Up, b, 0});
        }
        return false;
    }

private:
    Vec2 from_, to_;
    float seconds_;
    Elapsed clock_;
    bool pressed_ = false, released_ = false;
};

class KeyCommand : public ScriptRunner::Command {
public:
    explicit KeyCommand(Key k) : key_(k) {}
    bool Step(ScriptRunner&) override {
        // The first Step sends key down and stays current; the second sends key up and finishes.
        Input::PushKey(key_, step_ == 0);
        return step_++ > 0;
    }

private:
    Key key_;
    int step_ = 0;
};

// Step returns false until the picture is taken, which lets the frame go ahead. AfterFrame then
// captures it, and the Step before the following frame reports done.
class ShotCommand : public ScriptRunner::Command {
public:
    explicit ShotCommand(std::string file) : file_(std::move(file)) {}
    bool Step(ScriptRunner&) override { return taken_; }
    void AfterFrame(ScriptRunner& runner) override {
        if (taken_) return;
        // Set before the attempt, so a failed capture is not tried again.
        taken_ = true;
        std::error_code ec;
        const std::filesystem::path path(file_);
        // The error code overload keeps a failed directory creation from throwing; the result of
        // the capture below decides whether the shot worked.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        if (!runner.GetHooks().capture) {
            runner.Fail("shot: this backend cannot capture frames");
        } else if (!runner.GetHooks().capture(path)) {
            runner.Fail("shot: could not write " + file_);
        }
    }

private:
    std::string file_;
    bool taken_ = false;
};

// expect ... and waitfor ...: a condition checked now, or every frame until a time-out.
class ConditionCommand : public ScriptRunner::Command {
public:
    using Check = std::function<bool(ScriptRunner&, std::string& found)>;
    ConditionCommand(std::string what, Check check, std::optional<float> timeout)
        : what_(std::move(what)), check_(std::move(check)), timeout_(timeout) {}
    bool Step(ScriptRunner& runner) override {
        std::string found;
        // The condition is tested before the time, so one that comes true on the very last Step
        // still passes.
        if (check_(runner, found)) return true;
        // Without a time-out the first failed check ends the run. With one, the clock starts at
        // the first failed check, and the command keeps returning false until the time is used up.
        if (!timeout_ || clock_.Seconds() + 1e-9 >= *timeout_) {
            runner.Fail((timeout_ ? "waitfor " : "expect ") + what_ + ": found " + found);
            return true;
        }
        return false;
    }

private:
    std::string what_;
    Check check_;
    std::optional<float> timeout_;
    Elapsed clock_;
};

class QuitCommand : public ScriptRunner::Command {
public:
    bool Step(ScriptRunner&) override {
        Application::Quit();
        return true;
    }
};

// Without a stateName hook the comparison is made against the placeholder text, which also appears
// in the failure message.
ConditionCommand::Check StateCheck(std::string name) {
    return [name](ScriptRunner& r, std::string& found) {
        found = r.GetHooks().stateName ? r.GetHooks().stateName() : "(no state machine)";
        return found == name;
    };
}

ConditionCommand::Check VisibleCheck(std::string node, bool clickable) {
    return [node, clickable](ScriptRunner& r, std::string& found) {
        // Passing false keeps ResolveNode from calling Fail, since a node that is not there yet
        // must not end a waitfor.
        SceneObject* o = r.ResolveNode(node, false);
        if (!o) {
            found = "no single visible node " + node;
            return false;
        }
        if (clickable && !r.Clickable(*o)) {
            found = "covered or not clickable";
            return false;
        }
        return true;
    };
}

// Counts matches instead of using ResolveNode, which returns nullptr for several matches as well
// as for none. Two visible nodes with the name therefore do not pass as hidden.
ConditionCommand::Check HiddenCheck(std::string node) {
    return [node](ScriptRunner& r, std::string& found) {
        const std::size_t n = r.CountVisible(node);
        found = n == 1 ? "a visible node " + node : std::to_string(n) + " visible nodes named " + node;
        return n == 0;
    };
}

}  // namespace

ScriptRunner::ScriptRunner(Scene& scene, Hooks hooks) : scene_(scene), hooks_(std::move(hooks)) {
    RegisterBuiltins();
}
ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::RegisterCommand(const std::string& name, Factory factory) {
    // A later registration under the same name replaces the earlier one, so the game can override
    // a built-in from this table. Build handles `expect` and `waitfor` before it looks here, so
    // those two cannot be replaced.
    factories_[name] = std::move(factory);
}

void ScriptRunner::RegisterBuiltins() {
    RegisterCommand("wait", [](const Args& a, std::string& e) -> std::unique_ptr<Command> {
        float s = 0;
        if (a.size() != 1)
            e = "usage: wait SECONDS";
        else if (ParseFloats(a, 0, 1, &s, e) && s < 0)
            e = "negative time";
        // Success is judged by the error text being empty, so callers must pass in an empty
        // string.
        return e.empty() ? std::make_unique<WaitCommand>(s) : nullptr;
    });
    RegisterCommand("tap", [](const Args& a, std::string& e) -> std::unique_ptr<Command> {
        // The argument count picks the form: one is a node, two are a point. Split breaks at
        // whitespace, so a node name with a space cannot be written here.
        if (a.size() == 1) return std::make_unique<TapCommand>(a[0], std::nullopt);
        float p[2];
        if (a.size() != 2)
            e = "usage: tap NODE | tap X Y";
        else if (ParseFloats(a, 0, 2, p, e))
            return std::make_unique<TapCommand>("", Vec2{p[0], p[1]});
        return nullptr;
    });
    RegisterCommand("drag", [](const Args& a, std::string& e) -> std::unique_ptr<Command> {
        float p[5];
        if (a.size() != 5)
            e = "usage: drag X1 Y1 X2 Y2 SECONDS";
        else if (ParseFloats(a, 0, 5, p, e))
            return std::make_unique<DragCommand>(Vec2{p[0], p[1]}, Vec2{p[2], p[3]}, p[4]);
        return nullptr;
    });
    RegisterCommand("key", [](const Args& a, std::string& e) -> std::unique_ptr<Command> {
        if (a.size() != 1)
            e = "usage: key NAME";
        else if (KeyFromName(a[0]) == Key::Unknown)
            e = "unknown key: " + a[0];
        else
            return std::make_unique<KeyCommand>(KeyFromName(a[0]));
        return nullptr;
    });
    RegisterCommand("shot", [](const Args& a, std::string& e) -> std::unique_ptr<Command> {
        if (a.size() != 1)
            e = "usage: shot FILE.png";
        else
            return std::make_unique<ShotCommand>(a[0]);
        return nullptr;
    });
    RegisterCommand("quit", [](const Args& a, std::string& e) -> std::unique_ptr<Command> {
        if (!a.empty())
            e = "usage: quit";
        else
            return std::make_unique<QuitCommand>();
        return nullptr;
    });
}

// Runs both at load time, to check the line, and again just before the line is executed. Building
// must therefore have no effect on the game; the work belongs in Step.
std::unique_ptr<ScriptRunner::Command> ScriptRunner::Build(const Line& line, std::string& error) const {
    const Args& a = line.args;
    if (line.command == "expect") {
        if (a.size() >= 2 && a[0] == "state" && a.size() == 2) {
            // Without an isState hook any state name is accepted, and a misspelt one shows up only
            // when the condition fails.
            if (hooks_.isState && !hooks_.isState(a[1]))
                error = "unknown state: " + a[1];
            else
                return std::make_unique<ConditionCommand>("state " + a[1], StateCheck(a[1]), std::nullopt);
        } else if (a.size() == 2 && a[0] == "visible") {
            return std::make_unique<ConditionCommand>("visible " + a[1], VisibleCheck(a[1], false),
                                                      std::nullopt);
        } else if (a.size() == 2 && a[0] == "hidden") {
            return std::make_unique<ConditionCommand>("hidden " + a[1], HiddenCheck(a[1]), std::nullopt);
        } else if (a.size() >= 3 && a[0] == "text") {
            // The expected text is everything after the node, as written.
            std::string rest =
                line.rest.substr(line.rest.find(a[1], line.rest.find("text") + 4) + a[1].size());
            const auto first = rest.find_first_not_of(" \t");
            // Leading blanks are dropped, while inner spacing stays, because the text is cut from
            // the raw line and not joined from the split words.
            const std::string want = first == std::string::npos ? "" : rest.substr(first);
            const std::string node = a[1];
            auto check = [node, want](ScriptRunner& r, std::string& found) {
                SceneObject* o = r.ResolveNode(node, false);
                if (!o) {
                    found = "no single visible node " + node;
                    return false;
                }
                auto text = r.GetHooks().textOf ? r.GetHooks().textOf(*o) : std::nullopt;
                found = text ? "\"" + *text + "\"" : "no text on " + node;
                return text && *text == want;
            };
            return std::make_unique<ConditionCommand>("text " + node + " \"" + want + "\"", check,
                                                      std::nullopt);
        } else {
            error =
                "usage: expect state NAME | expect visible NODE | expect hidden NODE | expect text NODE TEXT";
        }
        return nullptr;
    }
    if (line.command == "waitfor") {
        float timeout = 10.0f;
        const bool isState = !a.empty() && a[0] == "state";
        // Number of arguments before the optional time-out. `waitfor state Home 5` has base 2 and
        // reads the time from a[2]; `waitfor Play 5` has base 1 and reads a[1]. The word `state`
        // in first place always selects the state form.
        const std::size_t base = isState ? 2 : 1;
        if (a.size() < base || a.size() > base + 1) {
            error = "usage: waitfor NODE [SECONDS] | waitfor state NAME [SECONDS]";
            return nullptr;
        }
        if (a.size() == base + 1 && !ParseFloats(a, base, 1, &timeout, error)) return nullptr;
        if (isState) {
            if (hooks_.isState && !hooks_.isState(a[1])) {
                error = "unknown state: " + a[1];
                return nullptr;
            }
            return std::make_unique<ConditionCommand>("state " + a[1], StateCheck(a[1]), timeout);
        }
        return std::make_unique<ConditionCommand>(a[0], VisibleCheck(a[0], true), timeout);
    }
    auto it = factories_.find(line.command);
    if (it == factories_.end()) {
        error = "unknown command: " + line.command;
        return nullptr;
    }
    return it->second(a, error);
}

// Returns false for a line that is blank or holds only a comment. Everything from the first '#' is
// cut, even inside an expected text, and `rest` keeps the whole remaining line, command word
// included.
bool ScriptRunner::Split(const std::string& text, int number, Line& line) {
    std::string raw = text;
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    line = Line{number, {}, {}, raw};
    if (!(words >> line.command)) return false;
    for (std::string w; words >> w;) line.args.push_back(w);
    return true;
}

// The runner does not keep the new command: the caller owns it and has to step it.
std::unique_ptr<ScriptRunner::Command> ScriptRunner::MakeCommand(const std::string& text,
                                                                 std::string& error) const {
    Line line;
    if (!Split(text, currentLine_, line)) {
        error = "empty command";
        return nullptr;
    }
    return Build(line, error);
}

bool ScriptRunner::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        error_ = file.string() + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& name) {
    scriptName_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number in a message matches the script
        // text.
        ++number;
        Line line;
        if (!Split(raw, number, line)) continue;
        std::string error;
        // The command built here is discarded at once; only whether it could be built matters.
        if (!Build(line, error)) {
            error_ = name + ":" + std::to_string(number) + ": " + (error.empty() ? "bad line" : error);
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

void ScriptRunner::Fail(const std::string& message) {
    // The first failure wins, so later ones cannot overwrite its message. A run that ended without
    // failure can still be turned into a failed one.
    if (finished_ && exitCode_ != 0) return;
    finished_ = true;
    exitCode_ = 1;
    error_ = scriptName_ + ":" + std::to_string(currentLine_) + ": " + message;
}

void ScriptRunner::BeforeFrame() {
    // Nothing runs before the first frame has built the scene's state. Then several
    // instant commands may run before one frame; anything that waits stops here.
    if (Time::frameCount == 0) return;
    while (!finished_) {
        if (!current_) {
            if (next_ >= lines_.size()) {
                finished_ = true;
                return;
            }
            std::string error;
            // Set before the command is built and stepped, so that Fail names the right line.
            currentLine_ = lines_[next_].number;
            current_ = Build(lines_[next_++], error);
        }
        // A command that is not done stays in current_ and is stepped again before the next frame.
        // When Step calls Fail and returns true, the command is dropped and the loop ends on
        // finished_.
        if (!current_->Step(*this)) return;
        current_.reset();
    }
}

void ScriptRunner::AfterFrame() {
    if (current_ && !finished_) current_->AfterFrame(*this);
}

// A path goes to the scene's own lookup and is then checked for visibility; a plain name must
// match exactly one visible node. With failIfMissing false the result is just nullptr, with no
// reason given.
SceneObject* ScriptRunner::ResolveNode(const std::string& node, bool failIfMissing) {
    SceneObject* found = nullptr;
    if (node.find('/') != std::string::npos) {
        found = scene_.Find(node);
        if (found && !found->ActiveInHierarchy()) {
            if (failIfMissing) Fail("node is hidden: " + node);
            return nullptr;
        }
        if (!found && failIfMissing) Fail("no node at path: " + node);
        return found;
    }
    std::vector<SceneObject*> matches;
    CollectVisibleByName(scene_.Root(), node, matches);
    if (matches.size() == 1) return matches[0];
    if (failIfMissing)
        Fail(matches.empty() ? "no visible node named " + node
                             : std::to_string(matches.size()) + " visible nodes named " + node);
    return nullptr;
}

std::size_t ScriptRunner::CountVisible(const std::string& node) {
    if (node.find('/') != std::string::npos) {
        const SceneObject* found = scene_.Find(node);
        return found && found->ActiveInHierarchy() ? 1 : 0;
    }
    std::vector<SceneObject*> matches;
    CollectVisibleByName(scene_.Root(), node, matches);
    return matches.size();
}

Vec2 ScriptRunner::FromScript(Vec2 p) const {
    const Rect canvas = scene_.CanvasRect();
    // Script y runs down from the top edge and canvas y runs up, so y is flipped. For a canvas at
    // 0,0 with height 1280, script point 10,20 becomes 10,1260. ToScript must stay the exact
    // inverse.
    return {canvas.x + p.x, canvas.y + canvas.height - p.y};
}

Vec2 ScriptRunner::ToScript(Vec2 p) const {
    const Rect canvas = scene_.CanvasRect();
    return {p.x - canvas.x, canvas.y + canvas.height - p.y};
}

bool ScriptRunner::Clickable(SceneObject& node) const {
    if (!node.ActiveInHierarchy()) return false;
    // Without a hitTest hook, being active is all that can be checked.
    if (!hooks_.hitTest) return true;
    SceneObject* hit = hooks_.hitTest(node.Rect().WorldCenter());
    // A hit on a descendant counts, such as a label lying over its button. Only the centre is
    // tested, the same point that `tap NODE` presses.
    return hit && (hit == &node || hit->IsDescendantOf(&node));
}

}  // namespace engine
