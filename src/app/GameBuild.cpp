#include "app/GameHooks.h"
#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "engine/Scene.h"
#include "puzzle/SlideCommand.h"
#include "scene/GameScene.h"

namespace GameHooks {

void RegisterCommands(engine::ScriptRunner& runner) {
    SlideCommand::Register(runner);
}

void BuildGame(engine::Scene& scene) {
    BuildGameScene(scene);
    // The players listen to the sound hub and follow the record's switches from the start.
    engine::SceneObject* audio = scene.CreateObject("Audio");
    UITemplate::SoundController::Create(audio);
    UITemplate::MusicController::Create(audio);
}

}  // namespace GameHooks
