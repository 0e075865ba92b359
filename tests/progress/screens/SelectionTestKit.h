#pragma once
// Shared by the selection tests: a scene with the game's packages (groups made here, so
// each test sets the progress it needs), card templates shaped like the game's, and the
// palette's star colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "localisation/ColorsPreset.h"
#include "localisation/MultiLanguageText.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/screens/LevelController.h"
#include "progress/screens/PackageController.h"
#include "shared/TestSupport.h"

namespace selectiontest {

using engine::Color;
using engine::SceneObject;
using UITemplate::GameManager;
using UITemplate::GameState;
using UITemplate::LevelGroup;

inline Color Yellow() {
    return MultiLanguage::ColorsPreset::GetColorByNameShade(MultiLanguage::ColorName::Yellow,
                                                            MultiLanguage::ColorShade::Normal);
}
inline Color Gray() {
    return MultiLanguage::ColorsPreset::GetColorByNameShade(MultiLanguage::ColorName::Gray,
                                                            MultiLanguage::ColorShade::Normal);
}

class SelectionTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        MultiLanguage::ColorsPreset::ResetForTests();
        scene = std::make_unique<engine::Scene>();
        presets = scene->CreateObject("Presets")->AddComponent<UITemplate::GamePresets>();
    }
    void TearDown() override {
        if (backend) backend->Shutdown();
        scene.reset();
        if (backend) engine::Sprite::ClearCache();  // its textures went with the backend
        backend.reset();
        MultiLanguage::ColorsPreset::ResetForTests();
        testsupport::ResetGame();
    }

    std::shared_ptr<LevelGroup> AddGroup(const std::string& name, int levels, Color main, Color second) {
        auto group = std::make_shared<LevelGroup>();
        group->LevelGroupName = name;
        group->TotalLevel = levels;
        group->MainColor = main;
        group->SecondColor = second;
        presets->Difficulties.push_back(group);
        return group;
    }
    // Wins levels 1..n of `group` with the given stars (the last value repeats).
    static void Win(LevelGroup& group, int n, std::vector<int> stars) {
        for (int level = 1; level <= n; ++level) {
            const int s = stars[std::min<std::size_t>(static_cast<std::size_t>(level - 1), stars.size() - 1)];
            group.SetLevelCompleted(level, 0, s, 10);
        }
    }
    // The headless backend: fonts and pictures load (sprites need its image loader).
    void StartBackend() {
        backend = std::make_unique<backend::HeadlessBackend>();
        engine::BackendOptions options;
        options.headless = true;
        ASSERT_TRUE(backend->Start(options, *scene));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(1.0 / 60);
    }
    static void Click(SceneObject* card) {
        ASSERT_NE(card, nullptr);
        card->GetComponent<engine::Button>()->onClick.Raise();
    }

    // A level card: background, number, a row of three stars, a lock; `preview` first
    // puts a LevelButton on it, as the game's tiles have.
    static std::shared_ptr<SceneObject> LevelTemplate(bool preview = false);
    // A package card: background, name, completed caption, star count, icon, lock.
    static std::shared_ptr<SceneObject> PackageTemplate();

    std::unique_ptr<backend::HeadlessBackend> backend;
    std::unique_ptr<engine::Scene> scene;
    UITemplate::GamePresets* presets = nullptr;
};

}  // namespace selectiontest
