#pragma once
// The whole game scene, built as the program builds it, over a small content folder
// (tests/data/screens): two packages, "Easy" with three levels in world 1 and the
// hardest package ("HardLevelGroup") with two in world 2, and an English file with the
// few captions the screens format, and empty sound files that stand for the clips. The
// switcher starts on the level list, so a test goes straight to a level; the record has
// its wheel spun today, so the wheel never opens by itself. Taps and drags go through the
// event system as pointer events; sounds played are recorded by clip name.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/UiManager.h"
#include "localisation/ColorsPreset.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/LevelClearManager.h"
#include "puzzle/Bar.h"
#include "puzzle/BarRegion.h"
#include "scene/GameScene.h"
#include "shared/TestSupport.h"

namespace scenetest {

using State = UITemplate::GameState;
using UITemplate::GameManager;

// Loads any file as a clip, so the clips can be told apart by name.
class NamedClipDevice : public engine::SilentAudioDevice {
public:
    std::optional<Loaded> Load(const std::filesystem::path&, bool) override {
        return Loaded{++handles_, 0.1f};
    }

private:
    int handles_ = 0;
};

class GameSceneTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame(std::string(BARS_TEST_DATA) + "/screens");
        MultiLanguage::ColorsPreset::ResetForTests();
        engine::Prefs::SetString("Language", "en");
        testsupport::SeedSpunNow();                   // the wheel stays shut, however long a test plays
        engine::Prefs::SetInt("HowToPlayShown", 1);   // the first-run card stays shut
        engine::Prefs::SetInt("result_gdpr_sdk", 1);  // and the consent card too
        UITemplate::LevelClearManager::Move = 0;
        UITemplate::LevelClearManager::DesignMove = 0;
        engine::AudioDevice::Install(std::make_unique<NamedClipDevice>());
        engine::AudioClip::ClearCache();
        UITemplate::SoundManager::PlaySoundClipAction.Add(
            this, [this](const std::shared_ptr<engine::AudioClip>& clip, float, bool) {
                sounds.push_back(clip ? clip->name() : "(none)");
            });

        scene = std::make_unique<engine::Scene>();
        BuildGameScene(*scene, adverts);
        scene->CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* canvas = scene->Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        switcher = canvas->GetComponent<UITemplate::UiManager>();
        ASSERT_NE(switcher, nullptr);
        switcher->_firstState = State::Levels;
        Frames(1);
        ASSERT_TRUE(Settle());
    }
    void TearDown() override {
        scene.reset();
        UITemplate::SoundManager::PlaySoundClipAction.Remove(this);
        engine::AudioClip::ClearCache();
        engine::AudioDevice::Install(std::make_unique<engine::SilentAudioDevice>());
        MultiLanguage::ColorsPreset::ResetForTests();
        testsupport::ResetGame();
    }

    using SceneObject = engine::SceneObject;

    // No advertising service unless a test asks for the house adverts before SetUp.
    Adverts adverts = Adverts::None;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Frames until no screen swap holds the state; false after `seconds`.
    bool Settle(double seconds = 3.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            scene->Tick(1.0 / 60);
            if (!GameManager::GetBlockChangeGameState()) return true;
        }
        return false;
    }
    // Frames until `done`, for what a worker thread hands to the main loop (the house
    // adverts call back on one): false after five seconds of real time.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool WaitForState(State state, double seconds = 3.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && GameManager::GetGameState() != state; ++i)
            scene->Tick(1.0 / 60);
        return GameManager::GetGameState() == state;
    }
    void GoTo(State s) {
        GameManager::SetGameState(s);
        ASSERT_EQ(GameManager::GetGameState(), s);
        ASSERT_TRUE(Settle());
    }

    // Opens a level from the level list, as a level card does.
    void Play(int level, int package = 0) {
        UITemplate::Scores::Instance().CurrentLevelGroupIndex = package;
        UITemplate::Scores::Instance().CurrentLevelIndex = level;
        if (GameManager::GetGameState() != State::Levels) GoTo(State::Levels);
        GoTo(State::GamePlay);
        ASSERT_NE(BarRegion::instance, nullptr);
        ASSERT_FALSE(BarRegion::instance->BarsInOrder().empty()) << "level not loaded";
    }
    BarRegion& Board() const { return *BarRegion::instance; }

    SceneObject* Node(const std::string& path) const { return scene->Find(path); }
    bool Shown(const std::string& path) const {
        const SceneObject* o = Node(path);
        return o && o->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        const SceneObject* o = Node(path);
        const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "(no text at " + path + ")";
    }

    // A press and a release on the node's centre, a frame apart, as a finger would.
    void Tap(const std::string& path) {
        SceneObject* o = Node(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is hidden";
        TapAt(o->Rect().WorldCenter());
    }
    void TapAt(engine::Vec2 p) {
        engine::Input::PushPointer({engine::PointerAction::Down, p, 0});
        Frames(1);
        engine::Input::PushPointer({engine::PointerAction::Up, p, 0});
        Frames(1);
    }
    // Drags the bar of `key` by whole cells, as a player would.
    void Slide(const std::string& key, float dx, float dy) {
        Bar* bar = Board().FindBar(key);
        ASSERT_NE(bar, nullptr) << "no bar " << key;
        const engine::Vec2 from = bar->Rect().WorldCenter();
        const engine::Vec2 to =
            from + engine::Vec2{dx, dy} * static_cast<float>(Board().barSize()) * BarRegion::Scale;
        engine::Input::PushPointer({engine::PointerAction::Down, from, 0});
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            engine::Input::PushPointer(
                {engine::PointerAction::Move, engine::Vec2::Lerp(from, to, i / 6.0f), 0});
            Frames(1);
        }
        engine::Input::PushPointer({engine::PointerAction::Up, to, 0});
        Frames(20);  // settled
    }
    int CountOf(const std::string& clip) const {
        int n = 0;
        for (const auto& s : sounds) n += s == clip ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::Scene> scene;
    UITemplate::UiManager* switcher = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace scenetest
