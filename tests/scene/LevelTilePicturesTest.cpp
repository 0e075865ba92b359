// The level tiles of the Levels screen are drawn as cached pictures over the panel's
// colour; drawn so, the screen must look exactly as with every tile drawn piece by piece,
// after whatever a player can change while it is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/RenderDevice.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/LevelController.h"
#include "progress/screens/LevelsManager.h"
#include "scene/GameScene.h"
#include "scene/ShippedGameKit.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::GameManager;
using State = UITemplate::GameState;

const std::string LIST = "Canvas/Levels/Content/Viewport/LevelList";

class LevelTilePictures : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(shippedgame::Start(scene, backend, "en"));
        engine::Prefs::SetInt("result_gdpr_sdk", 1);
        engine::Prefs::SetInt("HowToPlayShown", 1);
        testsupport::SeedSpunNow();
        BuildGameScene(*scene);
        // Open levels with stars, the next one to play, and locked ones below.
        auto& first = *UITemplate::GamePresets::Instance->Difficulties.at(0);
        for (int level = 1; level <= 12; ++level) first.SetLevelCompleted(level, 0, 1 + level % 3, 5);
        Frames(180);  // the home intro
        UITemplate::Scores::Instance().CurrentLevelGroupIndex = 0;
        GameManager::SetGameState(State::Levels);
        Frames(60);  // the swap, and the pictures drawn a few a frame
        ASSERT_EQ(GameManager::GetGameState(), State::Levels);
    }
    void TearDown() override { shippedgame::Stop(scene, backend); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->PumpEvents();
            scene->Tick(1.0 / 60);
            backend->Present(*scene);
        }
    }
    std::vector<engine::CachedLayer*> Layers() const {
        std::vector<engine::CachedLayer*> layers;
        scene->Find(LIST)->GetComponentsInChildren(layers);
        return layers;
    }
    engine::Bitmap Drawn(bool pictures) {
        for (engine::CachedLayer* l : Layers()) l->SetEnabled(pictures);
        Frames(1);
        engine::Bitmap b;
        EXPECT_TRUE(engine::UiSystem::Device()->ReadPixels(b));
        for (engine::CachedLayer* l : Layers()) l->SetEnabled(true);
        return b;
    }
    void ExpectPicturesAsDrawnDirectly(const char* after) {
        SCOPED_TRACE(after);
        const engine::Bitmap pictures = Drawn(true);
        const engine::Bitmap direct = Drawn(false);
        ASSERT_EQ(pictures.rgba.size(), direct.rgba.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < direct.rgba.size(); i += 4)
            differing += pictures.rgba[i] != direct.rgba[i] || pictures.rgba[i + 1] != direct.rgba[i + 1] ||
                                 pictures.rgba[i + 2] != direct.rgba[i + 2]
                             ? 1
                             : 0;
        EXPECT_EQ(differing, 0u);
    }

    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<backend::HeadlessBackend> backend;
};

TEST_F(LevelTilePictures, LookAsDrawnPieceByPieceAfterEveryChange) {
    ASSERT_EQ(Layers().size(), 50u);
    ExpectPicturesAsDrawnDirectly("opening");

    // A tile's progress changes while the screen is open: the next level cleared.
    auto* next = scene->Find(LIST + "/Level13")->GetComponent<UITemplate::LevelController>();
    auto* locked = scene->Find(LIST + "/Level14")->GetComponent<UITemplate::LevelController>();
    const auto& group = *UITemplate::GamePresets::Instance->Difficulties.at(0);
    next->SetLevelInfo(13, true, 3, group);
    locked->SetLevelInfo(14, true, 0, group);
    Frames(2);
    ExpectPicturesAsDrawnDirectly("progress");

    // Scrolled down the list and left to rest there.
    scene->Find(LIST)->GetComponent<UITemplate::LevelsManager>()->ScrollTo(40);
    Frames(12);
    ExpectPicturesAsDrawnDirectly("scrolling");

    MultiLanguage::MultiLanguageManager::SetCurrentLanguage("ja");
    Frames(12);
    ExpectPicturesAsDrawnDirectly("a language switch");

    // Another screen shape: the frame drawn at 1080 x 2400.
    backend->Shutdown();
    engine::BackendOptions options;
    options.headless = true;
    options.windowWidth = 1080;
    options.windowHeight = 2400;
    ASSERT_TRUE(backend->Start(options, *scene));
    Frames(120);  // the list springs back inside its taller view
    ExpectPicturesAsDrawnDirectly("a resize");
}

}  // namespace
