#pragma once
// The game as the program shows it: the shipped content, fonts and sprites, drawn on the
// headless backend, for the tests that look at its screens' pixels and captions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "localisation/ColorsPreset.h"
#include "localisation/FontStylePresets.h"
#include "localisation/MultiLanguageManager.h"
#include "shared/TestSupport.h"

namespace shippedgame {

// Resets the game to the shipped content in `language`, with empty caches and presets, and
// starts `backend` over a new `scene` at a window of `width` x `height` (0: the default).
// The scene is not built: a test sets the preferences it wants first.
inline void Start(std::unique_ptr<engine::Scene>& scene, std::unique_ptr<backend::HeadlessBackend>& backend,
                  const std::string& language, int width = 0, int height = 0) {
    testsupport::ResetGame();
    MultiLanguage::ColorsPreset::ResetForTests();
    MultiLanguage::FontStylePresets::ResetForTests();
    engine::Font::ClearCache();
    engine::Sprite::ClearCache();
    engine::Prefs::SetString(MultiLanguage::MultiLanguageManager::LANGUAGE_PREF_KEY, language);
    scene = std::make_unique<engine::Scene>();
    backend = std::make_unique<backend::HeadlessBackend>();
    engine::BackendOptions options;
    options.headless = true;
    options.windowWidth = width;
    options.windowHeight = height;
    ASSERT_TRUE(backend->Start(options, *scene));
}

// Drops the scene and the backend, and leaves the game as the other tests expect it.
inline void Stop(std::unique_ptr<engine::Scene>& scene, std::unique_ptr<backend::HeadlessBackend>& backend) {
    scene.reset();
    if (backend) backend->Shutdown();
    backend.reset();
    engine::UiSystem::SetTransform({});
    engine::Sprite::ClearCache();
    engine::Font::ClearCache();
    MultiLanguage::FontStylePresets::ResetForTests();
    MultiLanguage::ColorsPreset::ResetForTests();
    testsupport::ResetGame();
}

}  // namespace shippedgame
