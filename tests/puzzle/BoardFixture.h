/*
 * Tests reach the board through the helpers here: cell drags become pointer events on the canvas,
 * time is stepped in frames of 1/60 s, and what was recorded is counted by name or state. The
 * level loads some frames after the board is built, so call LoadFirst before touching a bar. Logs,
 * prefs, resources, audio and game state are global, which is why both SetUp and TearDown reset
 * them.
 */
#pragma once
// A small gameplay scene for the board's tests: one package of three levels read from
// tests/data/board, the clip holder, an event system, a 690-unit holder in the middle of
// the 720 x 1280 canvas and the board built into it. Sounds played and state changes
// are recorded; pointer drags go through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/ScreenshotMaker.h"
#include "flow/Sound.h"
#include "localisation/ColorsPreset.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/LevelClearManager.h"
#include "puzzle/Bar.h"
#include "puzzle/BarRegion.h"
#include "puzzle/BoardBuilder.h"

namespace boardtest {

using State = UITemplate::GameState;

// Loads any file as a clip, so tests can tell the clips apart by name.
class FakeAudioDevice : public engine::SilentAudioDevice {
public:
    std::optional<Loaded> Load(const std::filesystem::path&, bool) override {
        // The path is ignored, so no sound file has to exist. Handles start at 1 and differ for
        // each load.
        return Loaded{++handles_, 0.1f};
    }

private:
    int handles_ = 0;
};

// Listeners are added with the fixture's address as their key, and TearDown removes them by the
// same key.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
        engine::Prefs::DeleteAll();
        // The game's palette, then the test levels.
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        MultiLanguage::ColorsPreset::ResetForTests();
        // This first use comes while the root still points at the game's resources; after the
        // switch below, the palette would be looked for among the test data.
        MultiLanguage::ColorsPreset::Instance();
        engine::Resources::SetRoot(std::string(BARS_TEST_DATA) + "/board");
        engine::Sprite::ClearCache();
        engine::RunState::Reset();
        UITemplate::LevelClearManager::Move = 0;
        UITemplate::LevelClearManager::DesignMove = 0;
        // Installed before the clips below are loaded, since their files are not meant to be read.
        engine::AudioDevice::Install(std::make_unique<FakeAudioDevice>());
        engine::AudioClip::ClearCache();
        UITemplate::SoundManager::PlaySoundClipAction.Add(
            this, [this](const std::shared_ptr<engine::AudioClip>& clip, float, bool) {
                sounds.push_back(clip ? clip->name() : "(none)");
            });
        UITemplate::GameManager::OnGameStateChanged.Add(
            this, [this](State from, State to) { changes.emplace_back(from, to); });

        scene = std::make_unique<engine::Scene>();
        auto* presets = scene->CreateObject("Presets")->AddComponent<UITemplate::GamePresets>();
        group = std::make_shared<UITemplate::LevelGroup>();
        group->LevelGroupName = "Test";
        // Makes level 3 the last of the package, which the end-of-game test relies on.
        group->TotalLevel = 3;
        presets->Difficulties = {group};
        auto* clips = scene->CreateObject("Sound")->AddComponent<Sound>();
        clips->Slide = engine::AudioClip::FromFile("slide.ogg");
        clips->EndLevel = engine::AudioClip::FromFile("end_level.ogg");
        scene->CreateObject("EventSystem")->AddComponent<engine::EventSystem>();

        screen = scene->CreateObject("GamePlay");
        screen->Rect().Stretch();
        moveText = scene->CreateObject("Moves", screen)->AddComponent<engine::Text>();
        // The value sits inside a parent object, so the board can hide the whole label while there
        // is no best result.
        SceneObject* best = scene->CreateObject("Best", screen);
        bestText = scene->CreateObject("BestValue", best)->AddComponent<engine::Text>();
        holder = scene->CreateObject("BoardHolder", screen);
        holder->Rect().Place({0.5f, 0.5f}, {690, 690});
        if (buildBoard) Build();
    }

    void TearDown() override {
        // The scene goes first, while the listeners and the fake device its objects may use are
        // still in place.
        scene.reset();
        UITemplate::SoundManager::PlaySoundClipAction.Remove(this);
        engine::AudioClip::ClearCache();
        engine::AudioDevice::Install(std::make_unique<engine::SilentAudioDevice>());
        UITemplate::GameManager::OnGameStateChanged.Remove(this);
        engine::RunState::Reset();
        engine::Prefs::DeleteAll();
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        // The sink set in SetUp writes to this fixture's list, so it must not outlive the fixture.
        engine::Log::SetSink({});
        engine::Time::Reset();
        engine::Input::Reset();
    }

    using SceneObject = engine::SceneObject;

    // Needs the holder and both texts, so SetUp calls it last.
    void Build() {
        BoardBuilder::Options options;
        options.moveText = moveText;
        options.bestMoveText = bestText;
        board = BoardBuilder::BuildBoard(holder, options);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Tick(1.0 / 60.0);
    }
    // Rounds to the nearest frame, so that 0.15 s is 9 frames even if the product falls a hair
    // short of 9.
    void Seconds(double s) { Tick(static_cast<int>(s * 60.0 + 0.5)); }
    // Past the board's first-frame wait, with its level loaded.
    void LoadFirst() {
        Seconds(0.3);
        // A failed assertion returns from this helper, not from the test that called it.
        ASSERT_FALSE(board->BarsInOrder().empty()) << "level not loaded";
    }

    Bar* BarOf(const std::string& key) const { return board->FindBar(key); }
    // Searches the scene by object name instead of asking the board, and gives null when there is
    // no such object.
    Bar* Named(const std::string& key) const {
        SceneObject* o = scene->FindByName("Bar_" + key);
        return o ? o->GetComponent<Bar>() : nullptr;
    }
    // A point of the board's local space on the canvas.
    engine::Vec2 Canvas(engine::Vec2 local) const {
        return board->Object().Rect().localToWorld().Apply(local);
    }
    engine::Vec2 CentreOf(const Bar& bar) const { return bar.Rect().WorldCenter(); }

    // Presses on the bar's centre, moves by (dx, dy) board units over `frames` frames and
    // releases, as a player would.
    void Drag(const Bar& bar, engine::Vec2 by, int frames = 4) {
        // Taken before the press, since the bar's centre moves during the drag.
        const engine::Vec2 from = CentreOf(bar);
        // Board units become canvas units here: with a scale of 0.5, 192 units are a pointer path
        // of 96.
        const engine::Vec2 to = from + by * BarRegion::Scale;
        engine::Input::PushPointer({engine::PointerAction::Down, from, 0});
        Tick();
        // Each event gets a frame of its own. With four frames the pointer goes in quarters, and
        // the last step lands on the target itself.
        for (int i = 1; i <= frames; ++i) {
            engine::Input::PushPointer(
                {engine::PointerAction::Move, engine::Vec2::Lerp(from, to, float(i) / frames), 0});
            Tick();
        }
        engine::Input::PushPointer({engine::PointerAction::Up, to, 0});
        Tick();
    }
    void DragCells(const Bar& bar, float dx, float dy) {
        // Two cells of 96 are 192 board units; fractions of a cell are allowed.
        Drag(bar, engine::Vec2{dx, dy} * static_cast<float>(board->barSize()));
    }

    int CountOf(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound ? 1 : 0;
        return n;
    }
    int ChangesTo(State s) const {
        int n = 0;
        // Compares the state entered, whatever state it was entered from.
        for (const auto& c : changes) n += c.second == s ? 1 : 0;
        return n;
    }
    std::size_t LogsContaining(const std::string& part) const {
        std::size_t n = 0;
        // Counts lines that contain the text, each once.
        for (const auto& l : logs) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    // Read during SetUp, so a fixture that wants the scene without a board has to clear it before
    // then, for example in its constructor.
    bool buildBoard = true;
    std::unique_ptr<engine::Scene> scene;
    std::shared_ptr<UITemplate::LevelGroup> group;
    // This and the pointers below belong to the scene and are valid until it is reset.
    SceneObject* screen = nullptr;
    SceneObject* holder = nullptr;
    engine::Text* moveText = nullptr;
    engine::Text* bestText = nullptr;
    BarRegion* board = nullptr;
    std::vector<std::string> logs;
    std::vector<std::string> sounds;
    std::vector<std::pair<State, State>> changes;
};

}  // namespace boardtest
