/*
 * Checks the conversion between GameState values and text in both directions: names and plain
 * numbers are accepted when read, and a value without a name is written as its number.
 */
#include <gtest/gtest.h>

#include "shared/GameState.h"

using UITemplate::GameState;
using UITemplate::GameStateName;
using UITemplate::ParseGameState;

TEST(GameStateName, EveryValueRoundTripsThroughItsName) {
    // Casting the counter works because the values run without gaps from 0 to GAME_STATE_COUNT -
    // 1.
    for (int i = 0; i < UITemplate::GAME_STATE_COUNT; ++i) {
        const auto state = static_cast<GameState>(i);
        const auto parsed = ParseGameState(GameStateName(state));
        ASSERT_TRUE(parsed) << GameStateName(state);
        EXPECT_EQ(*parsed, state);
    }
    EXPECT_EQ(GameStateName(GameState::GamePlatformMessage), "GamePlatformMessage");
    EXPECT_EQ(GameStateName(GameState::LeaderBoards), "LeaderBoards");
    EXPECT_EQ(GameStateName(static_cast<GameState>(42)), "42");
    EXPECT_EQ(GameStateName(static_cast<GameState>(-1)), "-1");
}

TEST(ParseGameState, ReadsNamesInAnyCaseAndNumbers) {
    struct Case {
        const char* text;
        std::optional<GameState> expected;
    };
    // Outer blanks and letter case are ignored, but the rest must match whole: "Homes" and "1x"
    // fail. Numbers are range-checked, so 16 is read and 17 is not, although GameStateName would
    // write "17" for such a value.
    const Case cases[] = {
        {"GamePlay", GameState::GamePlay},
        {"gameplay", GameState::GamePlay},
        {"GAMEPLAY", GameState::GamePlay},
        {"  Home\t", GameState::Home},
        {"leaderboard", GameState::LeaderBoard},
        {"leaderboards", GameState::LeaderBoards},
        {"10", GameState::GamePlay},
        {"0", GameState::None},
        {"16", GameState::GamePlatformMessage},
        {"17", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"Game Play", std::nullopt},
        {"Homes", std::nullopt},
        {"1x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseGameState(c.text), c.expected) << '"' << c.text << '"';
}
