#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.h"

namespace engine {

class Scene;
class SceneObject;

// Drives the game from a script, between frames, through the same input the player
// gives. One command a line, '#' starts a comment:
//
//   wait 1.5                     seconds of (unscaled) game time
//   tap NODE | tap X Y           a node's centre, or canvas units from the top-left
//   drag X1 Y1 X2 Y2 SECONDS     press, move over the given time, release
//   key NAME                     press and release (escape, enter, tab, left, ...)
//   shot FILE.png                the next presented frame to a PNG
//   expect state NAME | expect visible NODE | expect text NODE TEXT
//   waitfor NODE [SECONDS] | waitfor state NAME [SECONDS]   (default 10 s)
//   quit
//
// The game adds its own commands (RegisterCommand) and the queries the runner cannot
// know (state name, text of a node, what a tap would hit).
class ScriptRunner {
public:
    // One running command: Step is called once per frame before the Tick until it
    // returns true (done). Fail() ends the run with a message.
    class Command {
    public:
        virtual ~Command() = default;
        virtual bool Step(ScriptRunner& runner) = 0;
        // Called after the frame was presented; for commands that look at the result.
        virtual void AfterFrame(ScriptRunner&) {}
    };
    // Builds a command from its arguments; returns an error text instead when they do
    // not parse (checked for every line before the script starts).
    using Factory =
        std::function<std::unique_ptr<Command>(const std::vector<std::string>& args, std::string& error)>;

    struct Hooks {
        std::function<std::string()> stateName;                          // "expect state"
        std::function<bool(const std::string&)> isState;                 // known state name?
        std::function<std::optional<std::string>(SceneObject&)> textOf;  // "expect text"
        std::function<SceneObject*(Vec2 canvasPoint)> hitTest;           // "waitfor NODE"
        std::function<bool(const std::filesystem::path&)> capture;       // "shot"
    };

    ScriptRunner(Scene& scene, Hooks hooks);
    ~ScriptRunner();

    void RegisterCommand(const std::string& name, Factory factory);
    // Parses the whole script; false (with the message in Error()) on the first bad line.
    bool Load(const std::filesystem::path& file);
    bool LoadText(const std::string& text, const std::string& name = "script");

    void BeforeFrame();
    void AfterFrame();
    bool Finished() const { return finished_; }
    // 0 when the script ran to its end with every expect true; 1 when one failed.
    int ExitCode() const { return exitCode_; }
    const std::string& Error() const { return error_; }

    // For commands.
    // A command from one script line ("tap 10 20"); nullptr with the error when it does not
    // parse. Commands that drive others (a random player) build theirs here.
    std::unique_ptr<Command> MakeCommand(const std::string& text, std::string& error) const;
    Scene& GetScene() { return scene_; }
    const Hooks& GetHooks() const { return hooks_; }
    void Fail(const std::string& message);
    // The one visible node that a NODE argument names (a path with '/', else a name
    // unique among visible nodes); nullptr after Fail() otherwise.
    SceneObject* ResolveNode(const std::string& node, bool failIfMissing = true);
    // How many visible nodes a NODE argument names (0 or 1 for a path).
    std::size_t CountVisible(const std::string& node);
    // Canvas point from script coordinates (from the top-left), and back.
    Vec2 FromScript(Vec2 p) const;
    Vec2 ToScript(Vec2 canvasPoint) const;
    bool Clickable(SceneObject& node) const;

private:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;
        std::string rest;  // the text after the command, for "expect text"
    };
    std::unique_ptr<Command> Build(const Line& line, std::string& error) const;
    static bool Split(const std::string& raw, int number, Line& line);
    void RegisterBuiltins();

    Scene& scene_;
    Hooks hooks_;
    std::map<std::string, Factory> factories_;
    std::vector<Line> lines_;
    std::string scriptName_;
    std::size_t next_ = 0;
    std::unique_ptr<Command> current_;
    int currentLine_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
    std::string error_;
};

}  // namespace engine
