/*
 * Checks how a level group stores and reads a player's progress, how stars are awarded for a
 * number of moves, and how groups are loaded from their assets. Progress lives in Prefs under keys
 * made from the group's name, so several tests write or read those keys directly to see exactly
 * what is stored. Reads also repair: a value out of range is replaced in the store and logged
 * once. The last tests load whole lists of groups, where the order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/StarRule.h"
#include "shared/TestSupport.h"

using engine::Prefs;
using UITemplate::LevelGroup;

namespace {

// Each test starts from a reset game with a group of 50 levels, whose name "Easy" is part of the
// literal keys used below.
class LevelGroupTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        easy.LevelGroupName = "Easy";
        easy.TotalLevel = 50;
    }
    void TearDown() override { testsupport::ResetGame(); }
    LevelGroup easy;
};

TEST_F(LevelGroupTest, KeysAreNamedExactly) {
    // The two group-wide keys end in the name in capitals, while the per-level keys start with the
    // name as written, with no separator. Changing either form would cut players off from the
    // progress they have stored.
    EXPECT_EQ(easy.CompletedKey(), "Completed_EASY");
    EXPECT_EQ(easy.AverageTimeKey(), "AverageTime_EASY");
    EXPECT_EQ(easy.BestMoveKey(3), "Easybest_move_level_3");
    EXPECT_EQ(easy.NumStarKey(12), "Easynum_star_level_12");
    LevelGroup mixed;
    mixed.LevelGroupName = "Medium Two";
    EXPECT_EQ(mixed.CompletedKey(), "Completed_MEDIUM TWO");
    EXPECT_EQ(mixed.BestMoveKey(1), "Medium Twobest_move_level_1");
}

TEST_F(LevelGroupTest, AFreshInstallHasNoProgress) {
    EXPECT_EQ(easy.CompletedLevel(), 0);
    EXPECT_EQ(easy.AverageCompletedTime(), 0.0f);
    EXPECT_EQ(easy.GetAllNumStarInWorld(), 0);
    // For a level never played, the caller's own default comes back, here and for the stars on the
    // next line.
    EXPECT_EQ(easy.GetBestMove(1, -1), -1);
    EXPECT_EQ(easy.GetNumStarInWorld(1, 1), 1);
    EXPECT_EQ(easy.AverageCompletedTimeString(), "00 : 00");
}

TEST_F(LevelGroupTest, WinsOnlyEverImproveWhatIsStored) {
    // The arguments are level, time, stars and moves.
    easy.SetLevelCompleted(1, 0.0f, 3, 7);
    // The default of -5 is a value that a win never stores, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(Prefs::GetInt("Completed_EASY", -5), 1);
    EXPECT_EQ(Prefs::GetInt("Easynum_star_level_1", -5), 3);
    EXPECT_EQ(Prefs::GetInt("Easybest_move_level_1", -5), 7);
    EXPECT_TRUE(Prefs::HasKey("AverageTime_EASY"));
    EXPECT_EQ(Prefs::GetFloat("AverageTime_EASY", -5.0f), 0.0f);

    // A worse replay changes nothing.
    easy.SetLevelCompleted(1, 0.0f, 1, 9);
    EXPECT_EQ(easy.CompletedLevel(), 1);
    EXPECT_EQ(easy.GetNumStarInWorld(1, 0), 3);
    EXPECT_EQ(easy.GetBestMove(1, -1), 7);

    // A better replay lowers the best moves; the stars stay at three.
    easy.SetLevelCompleted(1, 0.0f, 3, 5);
    EXPECT_EQ(easy.GetBestMove(1, -1), 5);
    EXPECT_EQ(easy.GetNumStarInWorld(1, 0), 3);

    // Stars rise on their own.
    easy.SetLevelCompleted(2, 0.0f, 1, 20);
    easy.SetLevelCompleted(2, 0.0f, 2, 25);
    // The second win had more stars but also more moves, so the two records are kept
    // independently: stars rise to 2 and the best moves stay at 20.
    EXPECT_EQ(easy.GetNumStarInWorld(2, 0), 2);
    EXPECT_EQ(easy.GetBestMove(2, -1), 20);
    // 3 stars from level 1 and 2 from level 2.
    EXPECT_EQ(easy.GetAllNumStarInWorld(), 5);

    // Replaying a lower level keeps the highest completed one.
    easy.SetLevelCompleted(1, 0.0f, 3, 5);
    EXPECT_EQ(easy.CompletedLevel(), 2);
}

// 999 is the largest count that is stored. A win above it still counts as a win, but leaves the
// best move missing, so the default is returned.
TEST_F(LevelGroupTest, MoveCountsOfAThousandOrMoreAreNeverStored) {
    easy.SetLevelCompleted(4, 0.0f, 1, 1000);
    EXPECT_FALSE(Prefs::HasKey("Easybest_move_level_4"));
    easy.SetLevelCompleted(4, 0.0f, 1, 5000);
    EXPECT_EQ(easy.GetBestMove(4, -1), -1);
    easy.SetLevelCompleted(4, 0.0f, 1, 999);
    EXPECT_EQ(easy.GetBestMove(4, -1), 999);
}

TEST_F(LevelGroupTest, TheAverageIsWeightedByTheHighestCompletedLevel) {
    easy.SetCompletedLevel(2);
    easy.SetAverageCompletedTime(10.0f);
    // The highest level is raised to 5 first and then used as the weight, so the old average
    // counts four times: (10 x 4 + 30) / 5 = 14.
    easy.SetLevelCompleted(5, 30.0f, 3, 4);
    EXPECT_EQ(easy.CompletedLevel(), 5);
    EXPECT_FLOAT_EQ(easy.AverageCompletedTime(), (10.0f * 4 + 30.0f) / 5);
    // A replay of level 1 re-weights as if it were the fifth completion.
    easy.SetLevelCompleted(1, 0.0f, 3, 4);
    // The weight stays at 5 although level 1 was played: (14 x 4 + 0) / 5 = 11.2.
    EXPECT_FLOAT_EQ(easy.AverageCompletedTime(), 14.0f * 4 / 5);
    // A negative sum is taken by its size.
    easy.SetAverageCompletedTime(1.0f);
    easy.SetLevelCompleted(1, -100.0f, 3, 4);
    // 1 x 4 - 100 = -96, and its size divided by 5 gives 19.2.
    EXPECT_FLOAT_EQ(easy.AverageCompletedTime(), 96.0f / 5);
}

TEST_F(LevelGroupTest, AverageTimeReadsAsMinutesAndSeconds) {
    // Fractions of a second are cut off, not rounded, so 59.999 stays at 59 seconds. Minutes are
    // padded to two digits but may grow beyond them, as there are no hours.
    const std::pair<float, const char*> cases[] = {{0.0f, "00 : 00"},
                                                   {75.9f, "01 : 15"},
                                                   {59.999f, "00 : 59"},
                                                   {60.0f, "01 : 00"},
                                                   {6005.0f, "100 : 05"}};
    for (const auto& [seconds, text] : cases) {
        easy.SetAverageCompletedTime(seconds);
        EXPECT_EQ(easy.AverageCompletedTimeString(), text) << seconds;
    }
}

TEST_F(LevelGroupTest, TotalsCountOnlyTheGroupsOwnLevels) {
    easy.TotalLevel = 3;
    Prefs::SetInt("Easynum_star_level_0", 3);
    Prefs::SetInt("Easynum_star_level_1", 1);
    Prefs::SetInt("Easynum_star_level_3", 3);
    Prefs::SetInt("Easynum_star_level_4", 3);
    Prefs::SetInt("Hardnum_star_level_2", 3);
    // Levels 1 and 3 give 1 + 3 = 4. Level 0, level 4 and the other group's key lie outside this
    // group's levels 1 to 3.
    EXPECT_EQ(easy.GetAllNumStarInWorld(), 4);
}

TEST_F(LevelGroupTest, HandEditedNumbersAreCorrectedOnceWhereTheyAreRead) {
    // Near the int limit, a sum of stars or the next open level would overflow.
    constexpr int BIG = std::numeric_limits<int>::max();
    struct Case {
        const char* key;
        int stored;
        std::function<int()> read;
        int expected;
    };
    // The ranges are 0 to TotalLevel for the completed level, 0 to 3 for stars and 1 to 999 for
    // best moves. A value outside moves to the nearer end.
    const std::vector<Case> cases = {
        {"Completed_EASY", BIG, [&] { return easy.CompletedLevel(); }, 50},
        {"Completed_EASY", -3, [&] { return easy.CompletedLevel(); }, 0},
        {"Easynum_star_level_2", BIG, [&] { return easy.GetNumStarInWorld(2, 0); }, 3},
        {"Easynum_star_level_2", -BIG, [&] { return easy.GetNumStarInWorld(2, 0); }, 0},
        {"Easybest_move_level_2", 0, [&] { return easy.GetBestMove(2, -1); }, 1},
        {"Easybest_move_level_2", BIG, [&] { return easy.GetBestMove(2, -1); }, 999},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.key) + " " + std::to_string(tc.stored));
        Prefs::SetInt(tc.key, tc.stored);
        testsupport::LogCapture log;
        // The first read corrects the store and logs it. The second must find the corrected value
        // and stay quiet, which is why a single log line is expected after both.
        EXPECT_EQ(tc.read(), tc.expected);
        EXPECT_EQ(tc.read(), tc.expected);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(tc.key), std::string::npos) << log.lines[0];
        EXPECT_EQ(Prefs::GetInt(tc.key), tc.expected);
    }

    for (int level = 1; level <= easy.TotalLevel; ++level) Prefs::SetInt(easy.NumStarKey(level), BIG);
    testsupport::LogCapture log;
    // Each of the 50 levels counts as 3, so the sum is 150. Adding the stored values as they are
    // would overflow at the second level.
    EXPECT_EQ(easy.GetAllNumStarInWorld(), 3 * easy.TotalLevel);
    // Values in range, and defaults of missing keys, pass as they are and quietly.
    log.lines.clear();
    Prefs::SetInt("Easynum_star_level_7", 2);
    EXPECT_EQ(easy.GetNumStarInWorld(7, 0), 2);
    EXPECT_EQ(easy.GetNumStarInWorld(99, 1), 1);
    EXPECT_EQ(easy.GetBestMove(99, LevelGroup::NO_BEST_MOVE), LevelGroup::NO_BEST_MOVE);
    EXPECT_TRUE(log.lines.empty());
}

// Three stars go up to 1.2 times the design's moves, two up to 1.5 times, and one beyond that. For
// a design of 5, 6 moves are exactly 1.2 times and still earn three, 7 earn two and 8 earn one.
// Pairs such as 10 and 12, or 35 and 42, sit right on a limit, where a small rounding error in the
// product would cost a star. A design of 0 gives three stars for 0 moves and one for any more.
TEST(StarRule, BoundariesInSinglePrecision) {
    struct Case {
        int design, moves, stars;
    };
    const Case cases[] = {
        {5, 5, 3},  {5, 6, 3},   {5, 7, 2},   {5, 8, 1},   {10, 12, 3}, {10, 13, 2}, {10, 15, 2}, {10, 16, 1},
        {1, 1, 3},  {1, 2, 1},   {2, 3, 2},   {0, 0, 3},   {0, 1, 1},   {7, 8, 3},   {7, 9, 2},   {7, 10, 2},
        {7, 11, 1}, {20, 24, 3}, {20, 25, 2}, {20, 30, 2}, {20, 31, 1}, {35, 42, 3}, {35, 43, 2}, {3, 2, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarRule::Stars(c.design, c.moves), c.stars)
            << c.design << " design, " << c.moves << " moves";
}

TEST_F(LevelGroupTest, AssetsReadTheirFieldsAndKeepDefaults) {
    const LevelGroup g = LevelGroup::Parse(
        R"({"LevelGroupName":"Hard","TotalLevel":40,"MainColor":"#623FC9","SecondColor":"#4A2F97FF","Emoji":"Sprites/x"})",
        "HardLevelGroup");
    EXPECT_EQ(g.AssetName, "HardLevelGroup");
    EXPECT_EQ(g.LevelGroupName, "Hard");
    EXPECT_EQ(g.TotalLevel, 40);
    EXPECT_EQ(g.MainColor, engine::Color::FromBytes(0x62, 0x3F, 0xC9));
    // Eight digits with FF at the end give the same colour as three bytes without an alpha.
    EXPECT_EQ(g.SecondColor, engine::Color::FromBytes(0x4A, 0x2F, 0x97));
    EXPECT_EQ(g.Emoji, "Sprites/x");
    // This and the next two fields are missing from the text, so they show the defaults that a
    // partial asset keeps.
    EXPECT_EQ(g.ResourcesFolderPath, "Easy\\");
    EXPECT_EQ(g.NoOfHint, 4);
    EXPECT_EQ(g.StarXPReward, 1);

    const LevelGroup plain = LevelGroup::Parse("{}", "Plain");
    EXPECT_EQ(plain.LevelGroupName, "Easy");
    EXPECT_EQ(plain.TotalLevel, 50);

    // In order: no object, no JSON, a number given as text, an unknown colour, an empty name and a
    // negative count. An empty name would leave the stored keys with nothing to tell this group
    // from another.
    for (const char* bad : {"[]", "not json", R"({"TotalLevel":"50"})", R"({"MainColor":"blue"})",
                            R"({"LevelGroupName":""})", R"({"TotalLevel":-1})"})
        EXPECT_THROW(LevelGroup::Parse(bad, "Bad"), std::runtime_error) << bad;
}

TEST_F(LevelGroupTest, ShippedPackagesLoadInOrderWithTranslatedNames) {
    const auto groups = UITemplate::GamePresets::LoadDifficulties();
    // The arrays below have four entries and are indexed by the group's position, so another count
    // has to end the test here.
    ASSERT_EQ(groups.size(), 4u);
    const char* assets[] = {"BeginnerLevelGroup", "EasyLevelGroup", "MediumLevelGroup", "HardLevelGroup"};
    const char* names[] = {"Beginner", "Easy", "Medium", "Hard"};
    MultiLanguage::MultiLanguageManager::LoadNewLanguage();  // English
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i]->AssetName, assets[i]);
        EXPECT_EQ(groups[i]->LevelGroupName, names[i]);
        EXPECT_GT(groups[i]->TotalLevel, 0);
        EXPECT_TRUE(engine::Resources::Find(groups[i]->Emoji, {".svg"})) << groups[i]->Emoji;
        std::string caption;
        // The group's name doubles as its translation key, so a renamed group needs an entry in
        // the language data.
        EXPECT_TRUE(MultiLanguage::MultiLanguageManager::GetTranslateString(names[i], caption)) << names[i];
    }
}

TEST_F(LevelGroupTest, AnUnloadablePackageEndsTheListSoWorldNumbersHold) {
    testsupport::ResetGame(BARS_TEST_DATA "/frame");
    testsupport::LogCapture log;
    const auto groups = UITemplate::GamePresets::LoadDifficulties("GamePresetsWithGap");
    // The list stops at the missing group instead of skipping it. Skipping would move later groups
    // to a lower index, and groups are chosen by index.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->LevelGroupName, "First");
    EXPECT_TRUE(log.Contains("Level group not found: LevelGroups/MissingLevelGroup"));
}

}  // namespace
