// The house video over a level: the keys and the window put aside while it plays.
#include <functional>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "puzzle/BoardKeyboard.h"
#include "scene/AdVideoOverlay.h"
#include "services/AdManager.h"

namespace scenetest {
namespace {

using engine::Key;

const std::string BUTTONS = "Canvas/GamePlay/Content/Buttons/";

class AdVideoOverlayTest : public GameSceneTest {
protected:
    AdVideoOverlayTest() { adverts = Adverts::House; }
    void TearDown() override {
        engine::Application::NotifyPause(false);
        GameSceneTest::TearDown();
    }

    bool VideoReady() {
        return FramesUntil([] { return UITemplate::AdManager::IsNonSkippableAdReady(); });
    }
    // The close reaches the game through the worker too.
    bool VideoGone() {
        return FramesUntil([] { return !GameManager::FullScreenAdvert(); });
    }
    void Press(Key key) {
        engine::Input::PushKey(key, true);
        Frames(1);
        engine::Input::PushKey(key, false);
        Frames(1);
    }
    AdVideoOverlay& Video() const { return *Node("Canvas/AdVideo")->GetComponent<AdVideoOverlay>(); }
    BoardKeyboard& Keys() const { return *Board().Object().GetComponent<BoardKeyboard>(); }
    std::vector<engine::Vec2> BarPositions() const {
        std::vector<engine::Vec2> at;
        for (const Bar* bar : Board().BarsInOrder()) at.push_back(bar->Rect().anchoredPosition());
        return at;
    }
    void StartByTap() { Tap(BUTTONS + "VideoHintButton"); }
    void StartByKeys() {
        auto* hint = Node(BUTTONS + "VideoHintButton")->GetComponent<engine::Selectable>();
        engine::EventSystem::Current()->SetSelected(hint, true);
        Press(Key::Enter);
    }
    void StartOverAPickedBar() {
        Press(Key::Tab);
        ASSERT_NE(Keys().Picked(), nullptr);
        UITemplate::AdManager::ShowNonSkippableAd(UITemplate::AdLocation::GamePlay);
        Frames(1);
    }
    std::string Focused() const {
        const engine::EventSystem* events = engine::EventSystem::Current();
        return events && events->FocusVisible() ? events->Selected()->Object().Name() : "(none)";
    }
};

// However the video came up, the keys pressed while it plays stay with it: no bar is
// picked or slid, no button beneath is pressed or focused; Tab reaches its close button
// and Enter closes it, and then the board has the keys again.
TEST_F(AdVideoOverlayTest, TheVideoTakesTheKeysFromTheBoardAndTheButtonsBeneath) {
    const struct {
        const char* how;
        std::function<void()> start;
    } cases[] = {
        {"tapped", [this] { StartByTap(); }},
        {"pressed with the keys", [this] { StartByKeys(); }},
        {"over a bar picked with the keys", [this] { StartOverAPickedBar(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Play(3);
        ASSERT_TRUE(VideoReady());
        Slide("B", 0, -4);
        const std::vector<engine::Vec2> bars = BarPositions();
        c.start();
        ASSERT_TRUE(Video().Playing());
        const std::string focusedBefore = Focused();  // a focus left beneath is never pressed
        for (Key key : {Key::Enter, Key::Right, Key::Left, Key::Up, Key::Down, Key::Tab, Key::ShiftTab}) {
            Press(key);
            Frames(20);
            EXPECT_EQ(Keys().Picked(), nullptr);
            const std::string focused = Focused();
            EXPECT_TRUE(focused == "(none)" || focused == "AdVideoClose" || focused == focusedBefore)
                << focused;
        }
        EXPECT_TRUE(Video().Playing());
        EXPECT_EQ(BarPositions(), bars) << "no bar slid under the video";
        EXPECT_EQ(TextOf("Canvas/GamePlay/Content/MoveText"), "1/3") << "no hint pressed under the video";

        Press(Key::Tab);
        EXPECT_EQ(Focused(), "AdVideoClose");
        Press(Key::Enter);
        EXPECT_FALSE(Video().Playing());
        ASSERT_TRUE(VideoGone());
        EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
        Press(Key::Tab);
        EXPECT_NE(Keys().Picked(), nullptr) << "the board has the keys back";
        GoTo(State::Levels);  // the board's going drops the pick
    }
}

// A window put aside while the video plays holds the video and the attempt's clock and
// opens no pause card beneath it: back, the player finds the video where it was, and
// once it is closed the board as it was. Without a video the level pauses.
TEST_F(AdVideoOverlayTest, AWindowPutAsideUnderTheVideoComesBackToTheVideoThenTheBoard) {
    Play(3);
    ASSERT_TRUE(VideoReady());
    Slide("B", 0, -4);
    StartByTap();
    Seconds(1);
    const float shown = Video()._progress->fillAmount;
    const float played = Board().PlaySeconds();
    engine::Application::NotifyPause(true);
    Seconds(AdVideoOverlay::VIDEO_SECONDS + 1);
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    EXPECT_FALSE(Shown("Canvas/Pause"));
    EXPECT_TRUE(Video().Playing());
    EXPECT_FLOAT_EQ(Video()._progress->fillAmount, shown) << "the video waits for the player";
    EXPECT_FLOAT_EQ(Board().PlaySeconds(), played) << "the attempt's clock waits too";

    engine::Application::NotifyPause(false);
    Seconds(AdVideoOverlay::VIDEO_SECONDS);
    EXPECT_TRUE(Shown("Canvas/AdVideo/Earned"));
    Tap("Canvas/AdVideo/AdVideoClose");
    ASSERT_TRUE(VideoGone());
    EXPECT_EQ(GameManager::GetGameState(), State::GamePlay);
    EXPECT_FALSE(Shown("Canvas/Pause"));
    EXPECT_EQ(TextOf("Canvas/GamePlay/Content/MoveText"), "0/3") << "the reward came";
    EXPECT_GT(Board().PlaySeconds(), played);

    engine::Application::NotifyPause(true);
    Frames(1);
    EXPECT_EQ(GameManager::GetGameState(), State::Pause);
}

}  // namespace
}  // namespace scenetest
