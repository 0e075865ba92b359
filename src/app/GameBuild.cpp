#include "app/GameHooks.h"
#include "scene/GameScene.h"

namespace GameHooks {

void RegisterCommands(engine::ScriptRunner&) {}

void BuildGame(engine::Scene& scene) { BuildGameScene(scene); }

}  // namespace GameHooks
