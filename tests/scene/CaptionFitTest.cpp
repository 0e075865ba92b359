// Every caption of the home, packages and levels screens and of the plain panels fits its
// box in every shipped language: laid out with the real fonts (headless backend) and the
// shipped language files, with the longest numbers the screens show (a package complete
// with 150 stars). Title bar titles stay on one line, centred, clear of the bar's ends.
// Text is measured at the pixel size it is drawn at, so the captions are checked at the
// reference shape and at a desktop window's, where the font is smallest in pixels and its
// rounded advances are widest for their size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/LevelClearManager.h"
#include "progress/screens/PackageController.h"
#include "scene/GameScene.h"
#include "scene/SceneKit.h"
#include "scene/ShippedGameKit.h"
#include "sdk/SocialService.h"
#include "services/SocialFunctions.h"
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

// Ten players and the player at 25th place, for a board with every row it can show.
class TenAndThePlayer : public sdk::SocialService {
public:
    TenAndThePlayer() {
        for (int rank = 1; rank <= 10; ++rank) {
            std::string id = "u";
            id += std::to_string(rank);
            top.push_back({rank, 1000 - 10 * rank, id});
        }
        own = {25, 750, "me"};
    }
    void Authenticate(AuthCallback done) override { done(true); }
    void LoadScores(const std::string&, int, ScoresCallback done) override { done(own, top); }
    void LoadUsers(const std::vector<std::string>& ids, UsersCallback done) override {
        std::vector<sdk::UserProfile> users;
        for (const std::string& id : ids) users.push_back({id, "name of " + id});
        done(users);
    }
    void ReportScore(const std::string&, std::int64_t, ReportCallback done) override { done(true); }

private:
    std::vector<sdk::ScoreEntry> top;
    std::optional<sdk::ScoreEntry> own;
};

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class CaptionFit : public testing::TestWithParam<std::tuple<std::string, Shape>> {
protected:
    static std::string Language() { return std::get<0>(GetParam()); }
    void SetUp() override {
        const Shape shape = std::get<1>(GetParam());
        ASSERT_NO_FATAL_FAILURE(shippedgame::Start(scene, backend, Language(), shape.width, shape.height));
        const float scale = std::min(shape.width / 720.0f, shape.height / 1280.0f);
        ASSERT_FLOAT_EQ(engine::UiSystem::PixelScale(), scale);
        BuildGameScene(*scene);
        ASSERT_EQ(MultiLanguage::MultiLanguageManager::CurrentLanguage(), Language());
        // The widest figures: the first package complete with every star.
        auto& first = *UITemplate::GamePresets::Instance->Difficulties.at(0);
        for (int level = 1; level <= first.TotalLevel; ++level) first.SetLevelCompleted(level, 0, 3, 5);
        Settle();
    }
    void TearDown() override { shippedgame::Stop(scene, backend); }
    void Settle() {
        for (int i = 0; i < 180; ++i) {  // the home intro runs over two seconds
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
    // Every visible, non-empty text of the panel: not cut off, no word broken between
    // letters, as wide and as high as its box at most.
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
                         std::to_string(mesh.appliedSize) + " units (x " + std::to_string(mesh.pixelScale) +
                         ") in " + std::to_string(box.width) + " x " + std::to_string(box.height));
            EXPECT_FALSE(mesh.truncated);
            EXPECT_FALSE(mesh.cutWord) << "a word broken between letters";
            EXPECT_LE(mesh.textWidth, box.width + 0.5f);
            EXPECT_LE(mesh.textHeight, box.height + 0.5f);
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    // The left and right ends of what a text draws, in world units.
    static std::pair<float, float> DrawnSpan(engine::Text& text) {
        const engine::Rect box = text.Rect().rect();
        const auto corners = text.Rect().WorldCorners();
        const float scale = (corners[2].x - corners[0].x) / box.width;
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        for (const engine::Vertex& v : text.Mesh().vertices) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
        }
        return {corners[0].x + (left - box.x) * scale, corners[0].x + (right - box.x) * scale};
    }

    // The title as drawn stays centred and keeps TITLE_GAP from the back button and the
    // coins (where the panel has them).
    void ExpectTitleClear(const std::string& panel) {
        const SceneObject* root = scene->Find("Canvas/" + panel);
        ASSERT_NE(root, nullptr);
        const SceneObject* title = root->Find("Title");
        ASSERT_NE(title, nullptr);
        auto* text = title->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        const auto corners = title->Rect().WorldCorners();
        const float scale = (corners[2].x - corners[0].x) / text->Rect().rect().width;
        const float middle = (corners[0].x + corners[2].x) / 2;
        const float half = text->Mesh().textWidth * scale / 2;
        SCOPED_TRACE(panel + " title \"" + text->text() + "\" " + std::to_string(2 * half) + " wide at " +
                     std::to_string(text->Mesh().appliedSize) + " px");
        EXPECT_EQ(text->Mesh().lines.size(), 1u);
        EXPECT_NEAR(middle, scene->CanvasRect().width / 2 * scale, 0.5f);
        for (const char* end : {"BackButton", "Coins"}) {
            const SceneObject* o = root->Find(end);
            if (!o) continue;
            const auto c = o->Rect().WorldCorners();
            const float gap = c[0].x > middle ? c[0].x - (middle + half) : (middle - half) - c[2].x;
            EXPECT_GE(gap, SceneKit::TITLE_GAP * scale - 0.5f) << end;
        }
    }

    std::unique_ptr<backend::HeadlessBackend> backend;
    std::unique_ptr<engine::Scene> scene;
};

TEST_P(CaptionFit, HomePackagesAndLevels) {
    ExpectAllFit("Home");
    GoTo(State::Packages);
    ExpectAllFit("Packages");
    ExpectTitleClear("Packages");
    // Each locked card, tapped, names the package before it in this language.
    const auto& packages = UITemplate::GamePresets::Instance->Difficulties;
    int locked = 0;
    for (std::size_t i = 1; i < packages.size(); ++i) {
        SceneObject* card =
            scene->Find("Canvas/Packages/Content/Viewport/PackageList/Package" + std::to_string(i + 1));
        ASSERT_NE(card, nullptr);
        auto* controller = card->GetComponent<UITemplate::PackageController>();
        ASSERT_NE(controller, nullptr);
        if (controller->Available()) continue;
        controller->LoadLevel();
        ++locked;
        std::string before;
        ASSERT_TRUE(
            MultiLanguage::MultiLanguageManager::GetTranslateString(packages[i - 1]->LevelGroupName, before));
        const SceneObject* line = card->Find("HowToOpen/Text");
        ASSERT_TRUE(line && line->ActiveInHierarchy());
        const auto* text = line->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text().find(before), std::string::npos) << text->text();
    }
    EXPECT_GT(locked, 0);
    Settle();
    ExpectAllFit("Packages");
    GoTo(State::Levels);
    ExpectAllFit("Levels");
    ExpectTitleClear("Levels");
}

// The panels reached by the home and settings buttons: their titles (the longest in most
// languages) and the overlays' cards.
TEST_P(CaptionFit, PlainPanelsAndOverlays) {
    // Offline, the leaderboard shows its title without asking for scores: online, the
    // waiting ghost would hold the screen for its time-out (no consent, no answer).
    engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    for (State s : {State::Settings, State::Statistics, State::Rank, State::Wheel, State::LeaderBoards,
                    State::LeaderBoard}) {
        GoTo(s);
        ExpectAllFit(UITemplate::GameStateName(s));
        ExpectTitleClear(UITemplate::GameStateName(s));
    }
    GoTo(State::Settings);
    for (State s : {State::Languages, State::Rate}) {
        GoTo(s);
        ExpectAllFit(UITemplate::GameStateName(s));
        GoTo(State::Settings);
    }
    GoTo(State::LeaderBoards);
    GoTo(State::GamePlatformMessage);
    ExpectAllFit("GamePlatformMessage");
}

// A leaderboard's rows are copies of a template, where a text's style would set its size:
// the rank, the name and the score read at one size, and the player's own score too.
TEST_P(CaptionFit, LeaderBoardRows) {
    UITemplate::SocialFunctions::SetService(std::make_shared<TenAndThePlayer>());
    engine::Application::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    UITemplate::Scores::Instance().GooglePlayMessageAllowed = true;
    GoTo(State::LeaderBoard);
    for (int i = 0; i < 10; ++i) scene->Tick(1.0 / 60);
    ExpectAllFit("LeaderBoard");
    const std::string rows = "Canvas/LeaderBoard/Content/Viewport/Rows/";
    const auto size = [&](const std::string& path) {
        SceneObject* o = scene->Find(rows + path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->Mesh().appliedSize : -1;
    };
    const int number = size("Highscore10/Number");
    EXPECT_GT(number, 20);
    EXPECT_EQ(size("Highscore10/Nickname"), number);
    EXPECT_EQ(size("Highscore10/Score"), number);
    EXPECT_EQ(size("YourScore/YourRankText"), number);
    UITemplate::SocialFunctions::ResetForTests();
}

// The pause card's skip caption ends before the coin of its price.
TEST_P(CaptionFit, PauseCard) {
    GoTo(State::GamePlay);
    GoTo(State::Pause);
    ExpectAllFit("Pause");
    const SceneObject* skip = scene->Find("Canvas/Pause/Content/SkipButton");
    ASSERT_NE(skip, nullptr);
    auto* caption = skip->Find("Caption")->GetComponent<engine::Text>();
    const SceneObject* coin = skip->Find("SkipPrice/Coin");
    ASSERT_TRUE(caption && coin);
    const float coinLeft = coin->Rect().WorldCorners()[0].x;
    EXPECT_LT(DrawnSpan(*caption).second, coinLeft) << caption->text();
}

// Captions that show only later: the wheel once the day's spin is used, and the level
// clear card of a long win with its widest numbers.
TEST_P(CaptionFit, SpunWheelAndALongWin) {
    UITemplate::Scores::Instance().LastSpin = DateTime::Now();
    GoTo(State::Wheel);
    const SceneObject* later = scene->Find("Canvas/Wheel/Content/ComeBackText");
    ASSERT_TRUE(later && later->ActiveInHierarchy());
    ExpectAllFit("Wheel");

    UITemplate::Scores::Instance().CurrentLevelIndex = 50;
    UITemplate::LevelClearManager::Move = 999;
    UITemplate::LevelClearManager::DesignMove = 888;
    GoTo(State::LevelClear);
    const SceneObject* optimum = scene->Find("Canvas/LevelClear/Content/Card/OptimumText");
    ASSERT_TRUE(optimum && optimum->ActiveInHierarchy());
    ExpectAllFit("LevelClear");
    UITemplate::LevelClearManager::Move = 0;
    UITemplate::LevelClearManager::DesignMove = 0;
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, CaptionFit,
                         testing::Combine(testing::ValuesIn(ShippedLanguages()),
                                          testing::Values(Shape{720, 1280}, Shape{1280, 720})),
                         [](const testing::TestParamInfo<std::tuple<std::string, Shape>>& param) {
                             std::string name = std::get<0>(param.param);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             const Shape shape = std::get<1>(param.param);
                             return name + "_" + std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height);
                         });

}  // namespace
