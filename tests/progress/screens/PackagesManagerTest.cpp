/*
 * Checks which packages are open and what their cards show, against a small game with three
 * packages. The fixture builds the screen inactive; a test first sets progress, then activates the
 * screen, which makes the manager create one card per package. Cards are filled at that moment, so
 * wins and icons have to be in place before it. Texts on an open screen change later, when the
 * dictionary is replaced and OnLanguageChange is raised. Closing the screen removes the cards
 * after a frame, and the next opening builds them anew.
 */
#include <string>
#include <vector>

#include "SelectionTestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/Scores.h"
#include "progress/screens/PackagesManager.h"

namespace selectiontest {
namespace {

using UITemplate::PackageController;
using UITemplate::Scores;

// Has to be a colour that CaptionBackground leaves as it is, because the progress test compares
// the open first card with this very value.
const Color kBlue{0.32f, 0.64f, 1.0f, 1};
const Color kPurple{0.38f, 0.25f, 0.79f, 1};

// The packages screen over three packages of five levels.
class PackagesScreen : public SelectionTest {
protected:
    // The groups are added in lock order, so easy, medium and hard have the indices 0, 1 and 2.
    // The screen is switched off before the manager is added, which leaves the moment of building
    // the cards to each test.
    void SetUp() override {
        SelectionTest::SetUp();
        MultiLanguage::MultiLanguageManager::Dictionary = {{"Easy", "Leicht"},
                                                           {"Medium", "Mittel"},
                                                           {"Hard", "Schwer"},
                                                           {"Levels Progress", "Level: {0} von {1}"}};
        easy = AddGroup("Easy", 5, kBlue, kBlue);
        medium = AddGroup("Medium", 5, kPurple, kPurple);
        hard = AddGroup("Hard", 5, kPurple, kPurple);
        screen = scene->CreateObject("PackagesScreen");
        screen->SetActive(false);
        list = scene->CreateObject("PackageList", screen);
        manager = list->AddComponent<UITemplate::PackagesManager>();
        manager->_packages = list;
        manager->_packagePrefab = PackageTemplate();
    }
    // Card names count from one and indices from zero, so Card(0) looks for "Package1". The result
    // is null when there is no such card, and it must not be kept across a closing of the screen,
    // which destroys the cards.
    PackageController* Card(int i) const {
        SceneObject* card = list->Find("Package" + std::to_string(i + 1));
        return card ? card->GetComponent<PackageController>() : nullptr;
    }

    std::shared_ptr<LevelGroup> easy, medium, hard;
    SceneObject* screen = nullptr;
    SceneObject* list = nullptr;
    UITemplate::PackagesManager* manager = nullptr;
};

// A package is open when it is the first, when the one before it is complete, or when
// the player has already won a level in it.
TEST_F(PackagesScreen, LockRule) {
    struct Case {
        const char* what;
        int easyWon, mediumWon, hardWon;
        std::vector<bool> open;
    };
    // The last two rows separate the rules. With 2 of 5 levels won in the first package, the
    // second is open just because one of its own levels is won. With a win in the third alone, the
    // third is open while the second stays locked.
    const std::vector<Case> cases = {
        {"fresh progress", 0, 0, 0, {true, false, false}},
        {"one level short of the first package", 4, 0, 0, {true, false, false}},
        {"the first package complete", 5, 0, 0, {true, true, false}},
        {"the first two complete", 5, 5, 0, {true, true, true}},
        {"a package already played stays open", 2, 1, 0, {true, true, false}},
        {"a later package played, the one between not", 0, 0, 1, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The groups are shared by all rows, so the wins of the previous row have to go first.
        engine::Prefs::DeleteAll();
        Win(*easy, c.easyWon, {3});
        Win(*medium, c.mediumWon, {3});
        Win(*hard, c.hardWon, {3});
        // The rule is asked directly before any card exists; the cards are then held to the same
        // answers.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(PackageController::IsPackageAvailable(i), c.open[i]) << i;

        screen->SetActive(true);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("package " + std::to_string(i + 1));
            const PackageController* card = Card(i);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->Available(), c.open[i]);
            EXPECT_EQ(card->_lockImage->Object().ActiveSelf(), !c.open[i]);
            EXPECT_EQ(card->_starsObject->ActiveSelf(), c.open[i]);
            const engine::Color main = UITemplate::GamePresets::Instance->Difficulties[i]->MainColor;
            EXPECT_EQ(card->_difficultyImage->color,
                      c.open[i] ? PackageController::CaptionBackground(main)
                                : PackageController::LockedColor(card->_listColor, main));
        }
        screen->SetActive(false);
        // Lets the closed screen's cards disappear before the next row looks up the same names; a
        // leftover "Package1" could otherwise be found with the old state.
        Frames(1);
    }
    // With three packages the valid indices are 0 to 2, so these lie just past either end and have
    // to answer false.
    EXPECT_FALSE(PackageController::IsPackageAvailable(3));
    EXPECT_FALSE(PackageController::IsPackageAvailable(-1));
}

TEST_F(PackagesScreen, OneCardPerPackageFilledFromItsProgress) {
    StartBackend();
    // Three wins with 3, 1 and 2 stars give 6, out of 5 levels times 3 stars, hence "6/15". Three
    // of five levels do not complete the package, so the other two stay locked.
    Win(*easy, 3, {3, 1, 2});
    easy->Emoji = "Sprites/Items/Packages/package_easy";
    screen->SetActive(true);
    ASSERT_EQ(list->ChildCount(), 3u);
    const struct {
        const char* name;
        const char* completed;
        const char* stars;
        Color tint;
    } expected[] = {
        {"Leicht", "Level: 3 von 5", "6/15", kBlue},
        {"Mittel", "Level: 0 von 5", "0/15", kPurple},
        {"Schwer", "Level: 0 von 5", "0/15", kPurple},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PackageController* card = Card(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Object().SiblingIndex(), i);
        EXPECT_EQ(card->_index, i);
        // The label keeps the authored name as its id and shows the translation, "Easy" as
        // "Leicht", so it can be translated again later.
        EXPECT_EQ(card->_difficultyText->TranslateId(),
                  presets->Difficulties[static_cast<std::size_t>(i)]->LevelGroupName);
        EXPECT_EQ(card->_difficultyText->text(), expected[i].name);
        EXPECT_EQ(card->_completedText->text(), expected[i].completed);
        EXPECT_EQ(card->_levelsText->text(), expected[i].stars);
        // A locked card is dimmed towards the list.
        EXPECT_EQ(card->_difficultyImage->color,
                  card->Available() ? expected[i].tint
                                    : PackageController::LockedColor(card->_listColor, expected[i].tint));
    }
    // Only a package with an icon shows one; the others keep the template's hidden icon.
    EXPECT_TRUE(Card(0)->_emojiImage->Object().ActiveSelf());
    ASSERT_NE(Card(0)->_emojiImage->sprite, nullptr);
    EXPECT_EQ(Card(0)->_emojiImage->sprite->name(), "package_easy");
    EXPECT_FALSE(Card(1)->_emojiImage->Object().ActiveSelf());
}

TEST_F(PackagesScreen, TheCompletedCaptionFollowsTheLanguageAndHasAPlainFallback) {
    Win(*easy, 2, {1});
    screen->SetActive(true);
    EXPECT_EQ(Card(0)->_completedText->text(), "Level: 2 von 5");
    MultiLanguage::MultiLanguageManager::Dictionary = {{"Levels Progress", "Уровни: {0}/{1}"}};
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Raise();
    EXPECT_EQ(Card(0)->_completedText->text(), "Уровни: 2/5");
    // With no entry for the sentence, the bare numbers remain.
    MultiLanguage::MultiLanguageManager::Dictionary.clear();
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Raise();
    EXPECT_EQ(Card(0)->_completedText->text(), "2/5");
}

TEST_F(PackagesScreen, AnOpenCardOpensItsLevelsALockedOneDoesNothing) {
    Win(*easy, 5, {2});
    GameManager::SetGameState(GameState::Packages);
    screen->SetActive(true);

    // The locked card is clicked first, because the open one moves the game on to the levels and
    // selects a group. The third package is locked here since the second has no wins.
    Click(&Card(2)->Object());  // locked
    EXPECT_EQ(Scores::Instance().CurrentLevelGroupIndex, 0);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Packages);

    Click(&Card(1)->Object());
    EXPECT_EQ(Scores::Instance().CurrentLevelGroupIndex, 1);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Levels);
}

TEST_F(PackagesScreen, ATappedLockedCardNamesThePackageBeforeItInTheCurrentLanguage) {
    MultiLanguage::MultiLanguageManager::Dictionary[PackageController::HOW_TO_OPEN_ID] =
        "Schließe zuerst {0} ab";
    GameManager::SetGameState(GameState::Packages);
    screen->SetActive(true);
    // Without any wins both later packages are locked. Each has to name its direct predecessor:
    // the second names Easy, the third Medium.
    for (int i : {1, 2}) {
        ASSERT_FALSE(Card(i)->Available());
        EXPECT_FALSE(Card(i)->_howToOpenText->Object().ActiveInHierarchy());
        Click(&Card(i)->Object());
        EXPECT_TRUE(Card(i)->ShowsHowToOpen());
        EXPECT_TRUE(Card(i)->_howToOpenText->Object().ActiveInHierarchy());
        EXPECT_FALSE(Card(i)->_completedText->Object().ActiveSelf()) << "in its place";
    }
    EXPECT_EQ(Card(1)->_howToOpenText->text(), "Schließe zuerst Leicht ab");
    EXPECT_EQ(Card(2)->_howToOpenText->text(), "Schließe zuerst Mittel ab");
    EXPECT_FALSE(Card(0)->_howToOpenText->Object().ActiveInHierarchy()) << "an open card says nothing";

    // Another language: the sentence and the name inside it change together.
    MultiLanguage::MultiLanguageManager::Dictionary = {
        {"Easy", "Лёгкий"}, {PackageController::HOW_TO_OPEN_ID, "Пройди «{0}», чтобы открыть"}};
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Raise();
    EXPECT_EQ(Card(1)->_howToOpenText->text(), "Пройди «Лёгкий», чтобы открыть");
    MultiLanguage::MultiLanguageManager::Dictionary.clear();
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Raise();
    // An empty dictionary falls back to a built-in English sentence, with the group's own name
    // filled in.
    EXPECT_EQ(Card(2)->_howToOpenText->text(), "Finish Medium to open") << "the names as authored";
}

TEST_F(PackagesScreen, ClosingDestroysTheCards) {
    screen->SetActive(true);
    ASSERT_EQ(list->ChildCount(), 3u);
    screen->SetActive(false);
    Frames(1);
    EXPECT_EQ(list->ChildCount(), 0u);
    // Shortening the list while the screen is closed shows that reopening reads the packages
    // afresh: two cards, neither the earlier three nor five from old and new together.
    presets->Difficulties.pop_back();
    screen->SetActive(true);
    EXPECT_EQ(list->ChildCount(), 2u);
    EXPECT_NE(list->Find("Package2"), nullptr);
}

}  // namespace
}  // namespace selectiontest
