#include "app/GameHooks.h"

#include <memory>

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "puzzle/SlideCommand.h"
#include "scene/GameScene.h"
#include "sdk/SqliteSocialService.h"
#include "services/SocialFunctions.h"
#include "services/screens/LeaderBoardCommand.h"

namespace GameHooks {

void RegisterCommands(engine::ScriptRunner& runner) {
    SlideCommand::Register(runner);
    LeaderBoardCommand::Register(runner);
}

void BuildGame(engine::Scene& scene, Adverts adverts) {
    // The desktop's social platform lives next to the preferences.
    UITemplate::SocialFunctions::SetService(std::make_shared<sdk::SqliteSocialService>(
        sdk::SqliteSocialService::FileIn(engine::Application::PersistentDataPath()),
        sdk::SqliteSocialService::SystemUserName()));
    BuildGameScene(scene, adverts);
    // The players listen to the sound hub and follow the record's switches from the start.
    engine::SceneObject* audio = scene.CreateObject("Audio");
    UITemplate::SoundController::Create(audio);
    UITemplate::MusicController::Create(audio);
}

}  // namespace GameHooks
