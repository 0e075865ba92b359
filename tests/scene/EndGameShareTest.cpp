// The end-game screen's score presentation and its share: one screenshot in the data
// folder, the store links, and the share card with what it can do on the desktop.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameSceneFixture.h"
#include "backend/sdl/SdlImageLoader.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UiSystem.h"
#include "progress/Scores.h"
#include "sdk/ShareSheet.h"
#include "services/EndGameManager.h"
#include "services/screens/ShareCard.h"

namespace scenetest {
namespace {

namespace fs = std::filesystem;
using UITemplate::EndGameManager;
using UITemplate::ShareCard;

// Ends in a slash so a child's name can be appended directly; SetUp cuts that last character off
// to reach the Content node itself.
const std::string CARD = "Canvas/EndGame/Content/";

// Replaces the ways a share leaves the app (screen capture, clipboard, share sheet event) with
// recorders, so a test reads from the three vectors what happened, how often and in which order.
class EndGameShareTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The process id and the test's name keep runs side by side out of each other's files;
        // whatever an earlier run left under the same name is cleared first.
        folder = fs::temp_directory_path() / ("bars-share-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // Only the data folder is made here. Pictures stays absent, so a test can tell from its
        // existence whether a copy was really written.
        fs::create_directories(folder / "data");
        engine::Application::SetPersistentDataPath(folder / "data");
        // Writes a few words, not an image: enough for tests that look only at paths and counts.
        // The stream is a temporary, so the file is complete and closed before success is
        // returned.
        engine::ScreenCapture::SetCapturer([this](const fs::path& png) {
            captures.push_back(png);
            std::ofstream(png, std::ios::binary) << "picture " << captures.size();
            return true;
        });
        engine::Clipboard::SetSetter([this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        });
        // Registered under this fixture's address, the key TearDown removes it by.
        sdk::ShareSheet::OnShareRequested.Add(this, [this](const std::string& text, const fs::path& image) {
            shared.emplace_back(text, image);
        });
        GoTo(State::EndGame);
        manager = Node(CARD.substr(0, CARD.size() - 1))->GetComponent<EndGameManager>();
        share = Node(CARD.substr(0, CARD.size() - 1))->GetComponent<ShareCard>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(share, nullptr);
    }
    // The hooks are global and capture this fixture, so they are taken out before it is destroyed;
    // otherwise a later test's share would call into a dead object. The folder goes last, once the
    // base class has finished with the scene.
    void TearDown() override {
        sdk::ShareSheet::OnShareRequested.Remove(this);
        engine::ScreenCapture::SetCapturer({});
        engine::Clipboard::SetSetter({});
        GameSceneTest::TearDown();
        fs::remove_all(folder);
    }

    fs::path folder;
    std::vector<fs::path> captures;
    std::vector<std::string> clipboard;
    std::vector<std::pair<std::string, fs::path>> shared;
    // Both components belong to the scene and are only borrowed here.
    EndGameManager* manager = nullptr;
    ShareCard* share = nullptr;
};

TEST_F(EndGameShareTest, TheAuthoredScreenOffersShareStoreAndRate) {
    for (const char* b : {"ShareButton", "StoreButton", "RateButton", "RestartButton"})
        EXPECT_TRUE(Shown(CARD + b)) << b;
    EXPECT_FALSE(Shown("Canvas/EndGame/ShareCard")) << "the card waits for a share";
}

TEST_F(EndGameShareTest, TwoSharesInOneFrameMakeOneScreenshotAndOneCard) {
    manager->Share();
    // Comes while the first share is still running, so it is dropped: neither a second capture nor
    // a second sheet follows.
    manager->Share();
    EXPECT_TRUE(manager->Sharing());
    // 0.3 s is past the capture but short of the half second before the sheet; the 0.4 s further
    // down brings the total to 0.7 s, past both.
    Seconds(0.3);
    EXPECT_EQ(captures.size(), 1u);
    EXPECT_TRUE(shared.empty()) << "the sheet opens half a second after the capture";
    Seconds(0.4);
    ASSERT_EQ(captures.size(), 1u);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(captures[0], folder / "data" / "screenshot.png");
    EXPECT_EQ(shared[0].second, folder / "data" / "screenshot.png");
    const std::string& text = shared[0].first;
    // One line break means exactly two lines, one per store.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text, EndGameManager::ShareText());
    EXPECT_EQ(text.rfind("AppStore: https://", 0), 0u) << text;
    EXPECT_NE(text.find("\nGooglePlay: https://"), std::string::npos) << text;
    EXPECT_FALSE(manager->Sharing());
    EXPECT_EQ(share->Shows(), 1);
    EXPECT_TRUE(Shown("Canvas/EndGame/ShareCard"));
    EXPECT_EQ(TextOf("Canvas/EndGame/ShareCard/Card/ShareText"), text);

    Tap("Canvas/EndGame/ShareCard/Card/ShareCloseButton");
    EXPECT_FALSE(Shown("Canvas/EndGame/ShareCard"));
    Tap(CARD + "ShareButton");
    Seconds(0.7);
    EXPECT_EQ(captures.size(), 2u) << "a share after the last one ended is taken";
    EXPECT_EQ(share->Shows(), 2);
}

TEST_F(EndGameShareTest, TheCardCopiesTheTextSavesThePictureAndOpensItsFolder) {
    // Sends the saved copy into the test's folder instead of the user's own pictures.
    testsupport::EnvOverride pictures("XDG_PICTURES_DIR", (folder / "Pictures").string());
    testsupport::LogCapture log;
    manager->Share();
    Seconds(0.7);
    const std::string card = "Canvas/EndGame/ShareCard/Card/";

    Tap(card + "CopyTextButton");
    EXPECT_EQ(clipboard, std::vector<std::string>{EndGameManager::ShareText()});
    EXPECT_EQ(TextOf(card + "Status"), "Text copied.");

    // With headless links on, opening a folder and saving a picture only write to the log. They
    // are switched off below for the one save that must produce a file, then on again so that no
    // real file manager starts.
    engine::Application::SetHeadlessLinks(true);
    Tap(card + "OpenFolderButton");
    EXPECT_TRUE(log.Contains("OpenFolder: " + (folder / "data").string()))
        << "before a copy: the screenshot's";
    Tap(card + "SavePictureButton");
    EXPECT_TRUE(log.Contains("Save picture: ")) << "headless, only the log";
    EXPECT_FALSE(fs::exists(folder / "Pictures"));

    engine::Application::SetHeadlessLinks(false);
    Tap(card + "SavePictureButton");
    ASSERT_FALSE(share->SavedCopy().empty());
    EXPECT_EQ(share->SavedCopy().parent_path(), folder / "Pictures");
    EXPECT_TRUE(fs::exists(share->SavedCopy()));
    EXPECT_EQ(TextOf(card + "Status"), "Picture saved.");
    engine::Application::SetHeadlessLinks(true);
    // The same button as before, but it now follows the saved copy: its target moves from the data
    // folder to Pictures.
    Tap(card + "OpenFolderButton");
    EXPECT_TRUE(log.Contains("OpenFolder: " + (folder / "Pictures").string()));
}

// The picture takes the screenshot's own shape: a phone's tall one and a desktop
// window's wide one each as large as the room lets, in a frame just round it.
TEST_F(EndGameShareTest, ThePictureTakesTheScreenshotsShape) {
    // This scene runs without a backend: real files are read by a loader of its own.
    struct Images {
        backend::SdlImageLoader loader;
        Images() { engine::UiSystem::SetImages(&loader); }
        // The UI system keeps a bare pointer to the loader. A destructor's body runs before the
        // members are destroyed, so the pointer is cleared while the loader still exists.
        ~Images() { engine::UiSystem::SetImages(nullptr); }
    } images;
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Takes the place of the fixture's capturer, whose text file could not be decoded as a
        // picture.
        engine::ScreenCapture::SetCapturer([w, h](const fs::path& png) {
            engine::Bitmap b;
            b.width = w;
            b.height = h;
            // Four bytes a pixel, 720 x 1280 x 4 = 3,686,400 in all; the cast comes first so that
            // the whole product is computed as size_t.
            b.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
            return backend::SdlImageLoader().SavePng(b, png);
        });
        manager->Share();
        Seconds(0.7);
        const SceneObject* picture = Node("Canvas/EndGame/ShareCard/Card/PictureFrame/Picture");
        ASSERT_NE(picture, nullptr);
        const engine::Vec2 shown = picture->Rect().sizeDelta();
        // Width over height: 720 / 1280 = 0.5625 for the tall shape, 1280 / 720 = 1.78 for the
        // wide one.
        EXPECT_NEAR(shown.x / shown.y, static_cast<float>(w) / h, 0.01f);
        EXPECT_LE(shown.x, share->_pictureRoom.x + 0.01f);
        EXPECT_LE(shown.y, share->_pictureRoom.y + 0.01f);
        // With both sides within the room, one side touching its limit proves that no larger
        // picture of this shape would fit.
        EXPECT_TRUE(std::abs(shown.x - share->_pictureRoom.x) < 0.01f ||
                    std::abs(shown.y - share->_pictureRoom.y) < 0.01f)
            << "as large as the room lets";
        // The margin is added once to each dimension, so it is the total for both opposite edges,
        // not the width of one.
        const engine::Vec2 frame = picture->Parent()->Rect().sizeDelta();
        EXPECT_FLOAT_EQ(frame.x, shown.x + share->_frameMargin.x);
        EXPECT_FLOAT_EQ(frame.y, shown.y + share->_frameMargin.y);
        Tap("Canvas/EndGame/ShareCard/Card/ShareCloseButton");
        Seconds(0.3);
    }
}

TEST(EndGameCircles, BothCirclesMeasureAgainstTheLargerOf500AndTheBestScoreAndAThird) {
    struct Case {
        int best, score;
        float record, ratio;
    };
    // A full circle is the largest of 500, the score and 1.3 times the best. Best 1000 gives 1300,
    // so the record fills 1000 / 1300; best 300 gives only 390, so 500 holds and the record fills
    // 300 / 500 = 0.6.
    const Case cases[] = {{0, 300, 0, 0.6f},
                          {1000, 1300, 1000.0f / 1300, 1},
                          {300, 500, 0.6f, 1},
                          {2000, 0, 2000.0f / 2600, 0}};
    for (const Case& c : cases) {
        const auto fills = EndGameManager::CircleFills(c.best, c.score);
        EXPECT_NEAR(fills.record, c.record, 1e-5f) << c.best << " " << c.score;
        EXPECT_NEAR(fills.ratio, c.ratio, 1e-5f) << c.best << " " << c.score;
    }
}

// The record of this game never holds a best score, so the run is the one with none:
// the current circle rises toward 0.6 and the count ends on the score.
TEST_F(EndGameShareTest, TheScorePresentationCountsUpAndTurnsTheButtons) {
    // The second pass starts from the finished state of the first, so it also checks that the
    // count and the circles begin again.
    for (bool unbelievable : {false, true}) {
        SCOPED_TRACE(unbelievable);
        manager->ShowCircles(300, true, unbelievable);
        Frames(1);
        // The restart button, visible when the screen opens, is hidden by the presentation while
        // the other three stay.
        EXPECT_FALSE(Shown(CARD + "RestartButton"));
        for (const char* b : {"ShareButton", "StoreButton", "RateButton"}) EXPECT_TRUE(Shown(CARD + b)) << b;
        EXPECT_EQ(TextOf(CARD + "Heading"), unbelievable ? "Unbelievable!" : "Well Done");
        Seconds(0.3);
        // Read 0.3 s into the count, it must lie strictly between the ends; the further second
        // leaves time to finish.
        const int midway = std::stoi(TextOf(CARD + "CurrentScore"));
        EXPECT_GT(midway, 0);
        EXPECT_LT(midway, 300);
        Seconds(1);
        EXPECT_EQ(TextOf(CARD + "CurrentScore"), "300");
        const auto* record = Node(CARD + "ScoreCircles/RecordCircle")->GetComponent<engine::Image>();
        const auto* current = Node(CARD + "ScoreCircles/CurrentCircle")->GetComponent<engine::Image>();
        EXPECT_EQ(record->fillAmount, 0.0f);
        // The target is 300 / 500 = 0.6. The circle approaches it and may still be slightly short,
        // hence a lower bound of 0.55, but it must not overshoot.
        EXPECT_GT(current->fillAmount, 0.55f);
        EXPECT_LE(current->fillAmount, 0.6f);
    }
}

}  // namespace
}  // namespace scenetest
