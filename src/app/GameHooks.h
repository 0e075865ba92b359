#pragma once
#include "engine/automation/ScriptRunner.h"
#include "scene/GameScene.h"

namespace engine {
class Backend;
class Scene;
}  // namespace engine

// Where the program meets the game: what the script runner asks of it, and the
// scene builders.
namespace GameHooks {
engine::ScriptRunner::Hooks Make(engine::Backend& backend);
void RegisterCommands(engine::ScriptRunner& runner);
void BuildGame(engine::Scene& scene, Adverts adverts);
void BuildGallery(engine::Scene& scene);
}  // namespace GameHooks
