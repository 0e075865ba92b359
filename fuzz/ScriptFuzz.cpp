// The script reader on any text, with the game's own commands.
#include <cstdint>
#include <string>

#include "app/GameHooks.h"
#include "app/MonkeyCommand.h"
#include "engine/Scene.h"
#include "shared/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Scene scene;
    engine::ScriptRunner::Hooks hooks;
    hooks.isState = [](const std::string& name) { return UITemplate::ParseGameState(name).has_value(); };
    engine::ScriptRunner runner(scene, hooks);
    GameHooks::RegisterCommands(runner);
    MonkeyCommand::Register(runner, 1);
    if (!runner.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz") &&
        runner.Error().empty())
        __builtin_trap();  // a refused script always says why
    return 0;
}
