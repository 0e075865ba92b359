// Every caption of the home, packages and levels screens fits its box in every shipped
// language: laid out with the real fonts (headless backend) and the shipped language
// files, with the longest numbers the screens show (a package complete with 150 stars).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePresets.h"
#include "localisation/ColorsPreset.h"
#include "localisation/FontStylePresets.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/LevelGroup.h"
#include "scene/GameScene.h"
#include "shared/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using State = UITemplate::GameState;
using UITemplate::GameManager;

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> codes;
    for (const auto& entry : fs::directory_iterator(fs::path(BARS_RESOURCE_DIR) / "Languages")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem != "Languages") codes.push_back(stem);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

class CaptionFit : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        MultiLanguage::ColorsPreset::ResetForTests();
        MultiLanguage::FontStylePresets::ResetForTests();
        engine::Font::ClearCache();
        engine::Sprite::ClearCache();
        engine::Prefs::SetString(MultiLanguage::MultiLanguageManager::LANGUAGE_PREF_KEY, GetParam());
        scene = std::make_unique<engine::Scene>();
        backend = std::make_unique<backend::HeadlessBackend>();
        engine::BackendOptions options;
        options.headless = true;
        ASSERT_TRUE(backend->Start(options, *scene));
        BuildGameScene(*scene);
        ASSERT_EQ(MultiLanguage::MultiLanguageManager::CurrentLanguage(), GetParam());
        // The widest figures: the first package complete with every star.
        auto& first = *UITemplate::GamePresets::Instance->Difficulties.at(0);
        for (int level = 1; level <= first.TotalLevel; ++level) first.SetLevelCompleted(level, 0, 3, 5);
        Settle();
    }
    void TearDown() override {
        scene.reset();
        backend->Shutdown();
        backend.reset();
        engine::Sprite::ClearCache();
        engine::Font::ClearCache();
        MultiLanguage::FontStylePresets::ResetForTests();
        MultiLanguage::ColorsPreset::ResetForTests();
        testsupport::ResetGame();
    }
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            scene->Tick(1.0 / 60);
            if (i > 2 && !GameManager::GetBlockChangeGameState()) break;
        }
        scene->Tick(1.0 / 60);
        scene->Tick(1.0 / 60);
    }
    void GoTo(State s) {
        GameManager::SetGameState(s);
        Settle();
        ASSERT_EQ(GameManager::GetGameState(), s);
    }
    // Every visible, non-empty text of the panel: not cut off, as wide and as high as
    // its box at most.
    void ExpectAllFit(const std::string& panel) {
        const SceneObject* root = scene->Find("Canvas/" + panel);
        ASSERT_NE(root, nullptr);
        std::vector<engine::Text*> texts;
        root->GetComponentsInChildren(texts);
        int checked = 0;
        for (engine::Text* t : texts) {
            if (!t->IsActiveAndEnabled() || t->text().empty()) continue;
            const engine::TextMesh& mesh = t->Mesh();
            const engine::Rect box = t->Rect().rect();
            SCOPED_TRACE(t->Object().Path() + " \"" + t->text() + "\" at " +
                         std::to_string(mesh.appliedSize) + " px in " + std::to_string(box.width) + " x " +
                         std::to_string(box.height));
            EXPECT_FALSE(mesh.truncated);
            EXPECT_LE(mesh.textWidth, box.width + 0.5f);
            EXPECT_LE(mesh.textHeight, box.height + 0.5f);
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    std::unique_ptr<backend::HeadlessBackend> backend;
    std::unique_ptr<engine::Scene> scene;
};

TEST_P(CaptionFit, HomePackagesAndLevels) {
    ExpectAllFit("Home");
    GoTo(State::Packages);
    ExpectAllFit("Packages");
    GoTo(State::Levels);
    ExpectAllFit("Levels");
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, CaptionFit, testing::ValuesIn(ShippedLanguages()),
                         [](const testing::TestParamInfo<std::string>& language) {
                             std::string name = language.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
