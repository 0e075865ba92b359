/*
 * Checks that a PlaySoundButton turns presses of the button on its object into sound requests on
 * the SoundManager hub. The fixture subscribes to that hub and writes each request down as text,
 * so no device or clip is needed.
 */
#include "audio/PlaySoundButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "shared/TestSupport.h"

using UITemplate::PlaySoundButton;
using UITemplate::SoundManager;
using UITemplate::SoundType;

namespace {

class PlaySoundButtonTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        // The fixture's address is the key for removal, and the callback captures it too, so
        // TearDown must unsubscribe before the fixture goes.
        SoundManager::PlaySoundAction.Add(this, [this](SoundType s, float v, bool loop) {
            heard.push_back(std::to_string(static_cast<int>(s)) + " " + std::to_string(v).substr(0, 4) +
                            (loop ? " loop" : ""));
        });
    }
    void TearDown() override {
        SoundManager::PlaySoundAction.Remove(this);
        scene.reset();
        testsupport::ResetGame();
    }
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::vector<std::string> heard;
};

TEST_F(PlaySoundButtonTest, EachClickAsksForItsSound) {
    engine::SceneObject* play = scene->CreateObject("Play");
    auto* playButton = play->AddComponent<engine::Button>();
    play->AddComponent<PlaySoundButton>();
    engine::SceneObject* back = scene->CreateObject("Back");
    auto* backButton = back->AddComponent<engine::Button>();
    back->AddComponent<PlaySoundButton>(SoundType::BackButton, 1.0f);

    playButton->Press();
    playButton->Press();
    backButton->Press();
    // The component added without arguments asks for sound 0 at 0.7; the other passes its own type
    // and volume. Two presses give two lines, so repeats are not merged.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 0.70", "0 0.70", "1 1.00"}));

    engine::SceneObject::DestroyImmediate(play);
    EXPECT_EQ(SoundManager::PlaySoundAction.Count(), 1u) << "only this test's recorder is left";
}

TEST_F(PlaySoundButtonTest, WithoutAButtonItSaysSo) {
    testsupport::LogCapture logs;
    engine::SceneObject* obj = scene->CreateObject("Label");
    obj->AddComponent<PlaySoundButton>();
    EXPECT_EQ(logs.Count("PlaySoundButton on Label has no button to listen to"), 1u);
    // Destroying it must also work when there was no button to subscribe to.
    engine::SceneObject::DestroyImmediate(obj);
}

}  // namespace
