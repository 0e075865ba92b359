/*
 * Drives the levels screen through its public effect: a test records wins in a LevelGroup,
 * activates the screen, then reads the cards that LevelsManager put under the list and the
 * header's name, star total and colour. Deactivating the screen and running a frame removes the
 * cards, so a test can change the progress and open the screen again. Progress has to be recorded
 * before the screen is activated, because the tests expect the cards to show what was stored at
 * that moment. The tests also cover the opening scroll position, card clicks and a package index
 * with no package behind it.
 */
#include <string>
#include <vector>

#include "SelectionTestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/Scores.h"
#include "progress/screens/LevelsManager.h"
#include "puzzle/LevelButton.h"

namespace selectiontest {
namespace {

using UITemplate::LevelController;
using UITemplate::PackageController;
using UITemplate::Scores;

const Color kMain{0.2f, 0.6f, 1.0f, 1};
const Color kSecond{0.1f, 0.3f, 0.5f, 1};

// The levels screen of the current package: a header and the card list.
class LevelsScreen : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        screen = scene->CreateObject("LevelsScreen");
        // The screen stays inactive while the manager and its fields are wired up. The first
        // SetActive(true) in a test is then what fills the list, after that test has added its
        // groups.
        screen->SetActive(false);
        list = scene->CreateObject("LevelList", screen);
        manager = list->AddComponent<UITemplate::LevelsManager>();
        manager->_levels = list;
        manager->_levelPrefab = LevelTemplate();
        manager->_currentDifficultyText =
            scene->CreateObject("Name", screen)->AddComponent<MultiLanguage::MultiLanguageText>();
        manager->_completedLevelsText = scene->CreateObject("Stars", screen)->AddComponent<engine::Text>();
        manager->_levelsImage = scene->CreateObject("Header", screen)->AddComponent<engine::Image>();
        MultiLanguage::MultiLanguageManager::Dictionary = {{"Easy", "Facile"}, {"Hard", "Difficile"}};
    }

    // Returns the cards in child order, skipping objects already marked for destruction. A child
    // without a LevelController still takes a slot, as a null pointer, so the size counts the
    // remaining children rather than real cards.
    std::vector<LevelController*> Cards() const {
        std::vector<LevelController*> cards;
        for (std::size_t i = 0; i < list->ChildCount(); ++i)
            if (!list->Child(i)->DestroyPending())
                cards.push_back(list->Child(i)->GetComponent<LevelController>());
        return cards;
    }
    // Compares with the palette's exact yellow, so a star tinted even slightly differently is not
    // counted as earned.
    static int YellowStars(const LevelController& card) {
        int n = 0;
        for (const auto& star : card._starsImages) n += star->color == Yellow() ? 1 : 0;
        return n;
    }

    SceneObject* screen = nullptr;
    SceneObject* list = nullptr;
    UITemplate::LevelsManager* manager = nullptr;
};

TEST_F(LevelsScreen, CardsShowWhatIsOpenAndTheStarsEarned) {
    struct Case {
        const char* what;
        int completed;           // levels won in order, 1..completed
        std::vector<int> stars;  // their stars (the last value repeats)
        std::string header;      // stars gathered / available
    };
    // The header total is three stars per level, so 50 levels give 150. In the second case 3 + 2 +
    // 1 gives the 6 gathered.
    const std::vector<Case> cases = {
        {"fresh progress", 0, {0}, "0/150"},
        {"three levels won", 3, {3, 2, 1}, "6/150"},
        {"the whole package with three stars", 50, {3}, "150/150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ResetGame();
        MultiLanguage::MultiLanguageManager::Dictionary = {{"Easy", "Facile"}};
        // Without this the group from the previous case would stay at index 0 and the new one
        // would be added behind it.
        presets->Difficulties.clear();
        const auto group = AddGroup("Easy", 50, kMain, kSecond);
        Win(*group, c.completed, c.stars);

        screen->SetActive(true);
        EXPECT_EQ(manager->_completedLevelsText->text(), c.header);
        EXPECT_EQ(manager->_currentDifficultyText->text(), "Facile");
        EXPECT_EQ(manager->_levelsImage->color, PackageController::CaptionBackground(kMain));
        const auto cards = Cards();
        ASSERT_EQ(cards.size(), 50u);
        for (int n = 1; n <= 50; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            const LevelController& card = *cards[static_cast<std::size_t>(n - 1)];
            // The level after the last win is open too: with 3 won, levels 1 to 4 are open and 5
            // is locked. With all 50 won the bound is 51, so no card is locked.
            const bool open = n <= c.completed + 1;
            EXPECT_EQ(card.Object().Name(), "Level" + std::to_string(n));
            EXPECT_EQ(card._number, n);
            EXPECT_EQ(card._available, open);
            EXPECT_EQ(card._levelText->text(), std::to_string(n));
            // The package's colours, shaded where a caption would not read on them.
            EXPECT_EQ(card._levelText->color, open ? PackageController::TextColorOverWhite(kMain)
                                                   : PackageController::TextColorOn(kSecond));
            EXPECT_EQ(card._levelImage->color,
                      open ? Color::White() : PackageController::CaptionBackground(kSecond));
            EXPECT_EQ(card._lockImage->Object().ActiveSelf(), !open);
            EXPECT_EQ(card._lockImage->color, kMain);
            // The stars are hidden through their shared parent row, so the row's own active flag
            // is checked and not each star's.
            EXPECT_EQ(card._starsImages[0]->Object().Parent()->ActiveSelf(), open);
            // Picks the stars the same way Win() stored them. With {3, 2, 1}, level 3 reads index
            // 2 and earns 1; with {3}, level 20 asks for index 19, is held to index 0 and earns 3.
            // Levels beyond the last win earn none.
            const int earned =
                n <= c.completed ? c.stars[std::min<std::size_t>(n - 1, c.stars.size() - 1)] : 0;
            EXPECT_EQ(YellowStars(card), earned);
            for (const engine::Image* star : card._starsImages)
                EXPECT_TRUE(star->color == Yellow() || star->color == Gray());
        }
        screen->SetActive(false);
        Frames(1);
    }
}

TEST_F(LevelsScreen, AStarCountWithoutTheWinBeforeItCountsAsStored) {
    const auto group = AddGroup("Easy", 5, kMain, kSecond);
    // Level 2 gets two stars while level 1 has no record. Level 3 must open after it and level 4
    // stay locked, and the header counts 2 of 5 x 3 = 15.
    group->SetLevelCompleted(2, 0, 2, 6);  // level 1 never recorded
    screen->SetActive(true);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(YellowStars(*cards[0]), 0);
    EXPECT_EQ(YellowStars(*cards[1]), 2);
    EXPECT_TRUE(cards[2]->_available);
    EXPECT_FALSE(cards[3]->_available);
    EXPECT_EQ(manager->_completedLevelsText->text(), "2/15");
}

TEST_F(LevelsScreen, ClosingDestroysTheCardsAndOpeningAgainShowsNewProgress) {
    const auto group = AddGroup("Easy", 4, kMain, kSecond);
    SceneObject* kept = scene->CreateObject("LevelList", list);  // named like the list: it stays
    screen->SetActive(true);
    ASSERT_EQ(Cards().size(), 5u);  // the kept object and four cards

    screen->SetActive(false);
    // The cards are only gone from the list after a frame has run, so the child count is read
    // after this.
    Frames(1);
    ASSERT_EQ(list->ChildCount(), 1u);
    EXPECT_EQ(list->Child(0), kept);

    group->SetLevelCompleted(1, 0, 3, 4);
    screen->SetActive(true);
    ASSERT_EQ(list->ChildCount(), 5u);
    // The kept object is still child 0, so level 1 is child 1 and level 2 is child 2.
    const LevelController& first = *list->Child(1)->GetComponent<LevelController>();
    const LevelController& second = *list->Child(2)->GetComponent<LevelController>();
    EXPECT_EQ(YellowStars(first), 3);
    EXPECT_TRUE(second._available);
    EXPECT_EQ(manager->_completedLevelsText->text(), "3/12");
}

TEST_F(LevelsScreen, TheCurrentPackageIsTheOneShown) {
    AddGroup("Easy", 3, kMain, kSecond);
    const auto hard = AddGroup("Hard", 2, kSecond, kMain);
    hard->SetLevelCompleted(1, 0, 1, 30);
    Scores::Instance().CurrentLevelGroupIndex = 1;
    screen->SetActive(true);
    EXPECT_EQ(manager->_currentDifficultyText->text(), "Difficile");
    // Hard was added with the colours swapped, so its main colour is kSecond. The header is
    // expected to show it unshaded.
    EXPECT_EQ(manager->_levelsImage->color, kSecond);
    EXPECT_EQ(manager->_completedLevelsText->text(), "1/6");
    ASSERT_EQ(Cards().size(), 2u);
    EXPECT_TRUE(Cards()[1]->_available);
}

TEST_F(LevelsScreen, AGridInAScrollViewOpensAtTheNextLevelToPlay) {
    // Ten rows of five, 110 units apart, in a view 300 high: at most 790 to scroll.
    SceneObject* view = scene->CreateObject("Viewport", screen);
    view->Rect().Place({0.5f, 0.5f}, {500, 300});
    // The view is itself a child of the screen, so activating the screen still reaches the list
    // after the move.
    list->SetParent(view);
    list->Rect().SetAnchors({0, 1}, {1, 1});
    list->Rect().SetPivot({0.5f, 1});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    // A row takes 100 for the cell and 10 for the gap. Ten rows make 10 x 100 + 9 x 10 = 1090, and
    // less the 300 of the view that leaves 790.
    grid->cellSize = {100, 100};
    grid->spacing = {0, 10};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    view->AddComponent<engine::ScrollRect>()->content = list;
    const auto group = AddGroup("Easy", 50, kMain, kSecond);

    // The list opens with one row above the row of the next level, held between 0 and 790. After
    // 22 wins the next level is 23, in the fifth row, which starts at 440, so y is 330. After 9
    // wins level 10 is in the second row, which gives 0. After 49 the result would be 770 by that
    // rule if level 50 began at 880, yet the bottom limit is expected.
    const struct {
        int won;
        float y;
    } cases[] = {{0, 0}, {9, 0}, {10, 110}, {22, 330}, {49, 790}, {50, 790}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " won");
        // The same group serves each case, so the stored wins are wiped to keep one case from
        // adding to the next.
        engine::Prefs::DeleteAll();
        Win(*group, c.won, {1});
        // Starts from a position that no case expects, so a y of 0 proves that opening the screen
        // moved the list.
        list->Rect().SetAnchoredPosition({0, 500});
        screen->SetActive(true);
        EXPECT_FLOAT_EQ(list->Rect().anchoredPosition().y, c.y);
        screen->SetActive(false);
        Frames(1);
    }
}

TEST_F(LevelsScreen, WithoutAPackageNothingIsMadeAndTheReasonIsLogged) {
    testsupport::LogCapture log;
    // No group has been added, so index 3 points past the end of an empty package list.
    Scores::Instance().CurrentLevelGroupIndex = 3;
    screen->SetActive(true);
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(log.Contains("Levels screen without a package"));
}

TEST_F(LevelsScreen, AnOpenCardStartsItsLevelALockedOneDoesNothing) {
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "with the level preview on the card" : "plain card");
        testsupport::ResetGame();
        presets->Difficulties.clear();
        manager->_levelPrefab = LevelTemplate(preview);
        const auto group = AddGroup("Easy", 5, kMain, kSecond);
        // Two wins leave levels 1 to 3 open, so card index 2 is the next level to play and card
        // index 4 is locked.
        Win(*group, 2, {3});
        GameManager::SetGameState(GameState::Levels);
        screen->SetActive(true);
        Frames(1);  // the previews' first frame
        const auto cards = Cards();
        ASSERT_EQ(cards.size(), 5u);
        if (preview) {
            // Makes sure the created card kept the LevelButton of its template; otherwise this
            // pass would only repeat the plain one.
            ASSERT_NE(cards[4]->Object().GetComponent<LevelButton>(), nullptr);
        }

        // The locked card is clicked first, while the level index and the game state still have
        // their starting values, so any effect of the click would show.
        Click(&cards[4]->Object());  // locked
        EXPECT_EQ(Scores::Instance().CurrentLevelIndex, 1);
        EXPECT_EQ(GameManager::GetGameState(), GameState::Levels);

        Click(&cards[2]->Object());  // the next level to play
        EXPECT_EQ(Scores::Instance().CurrentLevelIndex, 3);
        EXPECT_EQ(GameManager::GetGameState(), GameState::GamePlay);
        screen->SetActive(false);
        Frames(1);
    }
}

}  // namespace
}  // namespace selectiontest
