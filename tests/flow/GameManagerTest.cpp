/*
 * Checks how the game moves between its states: which state follows, what history is kept, what is
 * logged and raised, and how the back key, pausing, quitting and the network come in. Tables of
 * walks drive the main part: StateWalk plays the steps through SetGameState or ToLastState and
 * compares the state and history after each. The game's state is static, so the fixture resets it
 * before and after a test. Tests that need frames, pause or quit handling also put a GameManager
 * into a scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "flow/GameManager.h"
#include "shared/TestSupport.h"

using UITemplate::GameManager;
using UITemplate::GameState;
using S = UITemplate::GameState;

namespace {

class GameManagerTest : public testing::Test {
protected:
    void SetUp() override { testsupport::ResetGame(); }
    void TearDown() override { testsupport::ResetGame(); }
};

// One step of a walk: set a state, or go back.
struct Step {
    std::optional<GameState> set;  // nothing: the back action
    GameState state;               // state afterwards
    std::vector<GameState> history;
};
// The state set is also the state expected, so this helper suits only writes that are accepted as
// they stand.
Step Set(GameState v, std::vector<GameState> h) {
    return Step{v, v, std::move(h)};
}
// The empty optional makes StateWalk call ToLastState. The landing state is spelled out because it
// does not simply follow from the history: Back on Levels lands on Packages even when the history
// holds only None.
Step Back(GameState expected, std::vector<GameState> h) {
    return Step{std::nullopt, expected, std::move(h)};
}

// Builds the text expected in the log, with a space after each name, the last one included: None
// and Home give "None Home ".
std::string Line(const std::vector<GameState>& history) {
    std::string line;
    for (GameState s : history) line += UITemplate::GameStateName(s) + " ";
    return line;
}

struct Walk {
    const char* name;
    std::vector<Step> steps;
};

// A history is the one held after its step, newest entry last, without the current state. In the
// first walk, going from Home to Packages adds Home, and Back takes it off again. A state that is
// left is not always added: entering GamePlay from Levels turns {None, Home, Packages} into {None,
// Home}, and going from Pause to Levels turns {None, GamePlay} into {None}.
const Walk WALKS[] = {
    {"PackagesLevelsAndBackHome",
     {Set(S::Home, {S::None}), Set(S::Packages, {S::None, S::Home}),
      Set(S::Levels, {S::None, S::Home, S::Packages}), Back(S::Packages, {S::None, S::Home}),
      Back(S::Home, {S::None})}},
    {"SettingsAndBack",
     {Set(S::Home, {S::None}), Set(S::Settings, {S::None, S::Home}), Back(S::Home, {S::None})}},
    {"PauseSettingsBackTwiceResumesPlay",
     {Set(S::Home, {S::None}), Set(S::Packages, {S::None, S::Home}),
      Set(S::Levels, {S::None, S::Home, S::Packages}), Set(S::GamePlay, {S::None, S::Home}),
      Back(S::Pause, {S::None, S::Home, S::GamePlay}),
      Set(S::Settings, {S::None, S::Home, S::GamePlay, S::Pause}),
      Back(S::Pause, {S::None, S::Home, S::GamePlay}), Back(S::GamePlay, {S::None, S::Home}),
      Back(S::Pause, {S::None, S::Home, S::GamePlay}), Set(S::Home, {S::None})}},
    {"PauseToLevelsPopsThePlayEntry",
     {Set(S::Home, {S::None}), Set(S::Levels, {S::None, S::Home}), Set(S::GamePlay, {S::None}),
      Set(S::Pause, {S::None, S::GamePlay}), Set(S::Levels, {S::None}), Back(S::Packages, {S::None})}},
    {"LevelClearNextLevelAndBack",
     {Set(S::Home, {S::None}), Set(S::Packages, {S::None, S::Home}),
      Set(S::Levels, {S::None, S::Home, S::Packages}), Set(S::GamePlay, {S::None, S::Home}),
      Set(S::LevelClear, {S::None, S::Home, S::GamePlay}), Set(S::GamePlay, {S::None, S::Home}),
      Set(S::LevelClear, {S::None, S::Home, S::GamePlay}), Back(S::GamePlay, {S::None, S::Home})}},
    {"LevelClearPushesItselfOverHomeAndForRank",
     {Set(S::Home, {S::None}), Set(S::LevelClear, {S::None, S::Home}),
      Set(S::Rank, {S::None, S::Home, S::LevelClear}), Back(S::LevelClear, {S::None, S::Home}),
      Set(S::Home, {S::None})}},
    // The root resets the history, so a round of play ends where it began.
    {"RoundsOfPlayEndWhereTheyBegan",
     {Set(S::Home, {S::None}), Set(S::Packages, {S::None, S::Home}),
      Set(S::Levels, {S::None, S::Home, S::Packages}), Set(S::GamePlay, {S::None, S::Home}),
      Back(S::Pause, {S::None, S::Home, S::GamePlay}), Set(S::Home, {S::None}),
      Set(S::Packages, {S::None, S::Home}), Set(S::Levels, {S::None, S::Home, S::Packages}),
      Set(S::GamePlay, {S::None, S::Home}), Back(S::Pause, {S::None, S::Home, S::GamePlay}),
      Set(S::Home, {S::None})}},
    // A screen that is already in the history cuts it back to before itself.
    {"AScreenReachedAgainCutsTheHistoryBackToIt",
     {Set(S::Home, {S::None}), Set(S::LevelClear, {S::None, S::Home}),
      Set(S::Packages, {S::None, S::Home, S::LevelClear}),
      Set(S::Levels, {S::None, S::Home, S::LevelClear, S::Packages}),
      Set(S::GamePlay, {S::None, S::Home, S::LevelClear}), Set(S::LevelClear, {S::None, S::Home}),
      Set(S::Packages, {S::None, S::Home, S::LevelClear})}},
    {"EndGameRateAndBack",
     {Set(S::Home, {S::None}), Set(S::Levels, {S::None, S::Home}), Set(S::GamePlay, {S::None}),
      Set(S::EndGame, {S::None, S::GamePlay}), Set(S::Rate, {S::None, S::GamePlay, S::EndGame}),
      Back(S::EndGame, {S::None, S::GamePlay}), Set(S::Packages, {S::None})}},
    {"LeaderBoardsAndOneBoard",
     {Set(S::Home, {S::None}), Set(S::LeaderBoards, {S::None, S::Home}),
      Set(S::LeaderBoard, {S::None, S::Home, S::LeaderBoards}), Back(S::LeaderBoards, {S::None, S::Home}),
      Back(S::Home, {S::None})}},
    {"SettingsLanguagesAndRate",
     {Set(S::Home, {S::None}), Set(S::Settings, {S::None, S::Home}),
      Set(S::Languages, {S::None, S::Home, S::Settings}), Set(S::Settings, {S::None, S::Home}),
      Set(S::Rate, {S::None, S::Home, S::Settings}), Back(S::Settings, {S::None, S::Home})}},
    {"PopsNeverRemoveTheFirstEntry",
     {Set(S::Home, {S::None}), Set(S::Levels, {S::None, S::Home}), Set(S::Statistics, {S::None}),
      Set(S::Wheel, {S::None}), Set(S::Rank, {S::None}), Back(S::Home, {S::None})}},
    {"StatisticsRankAndBackToStatistics",
     {Set(S::Home, {S::None}), Set(S::Statistics, {S::None, S::Home}),
      Set(S::Rank, {S::None, S::Home, S::Statistics}), Back(S::Statistics, {S::None, S::Home}),
      Back(S::Home, {S::None})}},
    {"BackOnLevelsGoesToPackagesWhateverTheHistory",
     {Set(S::Home, {S::None}), Set(S::Wheel, {S::None, S::Home}), Set(S::Levels, {S::None}),
      Back(S::Packages, {S::None}), Back(S::Home, {S::None})}},
    {"BackBeforeAnyScreenGoesHome", {Back(S::Home, {S::None})}},
    {"BackOverNoneGoesHome", {Set(S::Settings, {S::None}), Back(S::Home, {S::None})}},
    {"GamePlatformMessageReturnsToItsScreen",
     {Set(S::Home, {S::None}), Set(S::LeaderBoards, {S::None, S::Home}),
      Set(S::GamePlatformMessage, {S::None, S::Home, S::LeaderBoards}),
      Back(S::LeaderBoards, {S::None, S::Home})}},
    {"ValueOutsideTheEnumIsPushedWhenLeft",
     {Set(S::Home, {S::None}), Set(static_cast<GameState>(42), {S::None, S::Home}),
      Set(S::Packages, {S::None, S::Home, static_cast<GameState>(42)})}},
};

// Takes the resets from the fixture and one walk as its parameter, so a walk starts from None
// whatever ran before it.
class StateWalk : public GameManagerTest, public testing::WithParamInterface<Walk> {};

TEST_P(StateWalk, HistoryAndLogLinesFollowEachChange) {
    testsupport::LogCapture log;
    std::vector<std::pair<GameState, GameState>> events;
    GameManager::OnGameStateChanged.Add(this, [&](GameState a, GameState b) { events.emplace_back(a, b); });
    std::vector<std::string> expectedLines;
    std::vector<std::pair<GameState, GameState>> expectedEvents;
    int step = 0;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        // Read before the step, since it is the old state in the expected event and decides
        // whether an event is expected at all.
        const GameState before = GameManager::GetGameState();
        if (s.set)
            GameManager::SetGameState(*s.set);
        else
            GameManager::ToLastState();
        EXPECT_EQ(GameManager::GetGameState(), s.state);
        EXPECT_EQ(GameManager::LastStates(), s.history);
        // A step that changes the state owes one log line and one event. The line is built from
        // the history after the step, so the history has to be updated before it is logged.
        if (before != s.state) {
            expectedLines.push_back(Line(s.history));
            expectedEvents.emplace_back(before, s.state);
        }
    }
    // The event is static and the lambda refers to local variables, so it must come off before the
    // function returns. The loop uses EXPECT, which does not leave early, so this line is reached
    // after a mismatch too.
    GameManager::OnGameStateChanged.Remove(this);
    EXPECT_EQ(log.lines, expectedLines);
    EXPECT_EQ(events, expectedEvents);
}

// The walk's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GameManager, StateWalk, testing::ValuesIn(WALKS),
                         [](const testing::TestParamInfo<Walk>& p) { return p.param.name; });

TEST_F(GameManagerTest, TheHistoryStaysShortOverALongSession) {
    const GameState round[] = {S::Packages, S::Levels,     S::GamePlay, S::Pause, S::Settings, S::Pause,
                               S::GamePlay, S::LevelClear, S::GamePlay, S::Pause, S::Home};
    // The round ends on Home, so starting there gives all 500 rounds the same beginning.
    GameManager::SetGameState(S::Home);
    std::size_t longest = 0;
    for (int i = 0; i < 500; ++i)
        for (GameState s : round) {
            GameManager::SetGameState(s);
            // Measured after each change, because the history is back to one entry at the end of a
            // round and would hide growth in between. The deepest point is Settings opened from
            // Pause, with None, Home, GamePlay and Pause: four entries.
            longest = std::max(longest, GameManager::LastStates().size());
        }
    EXPECT_EQ(GameManager::LastStates(), std::vector<GameState>{S::None});
    EXPECT_LE(longest, 5u);
}

TEST_F(GameManagerTest, TheFirstChangeLogsNoneWithItsTrailingSpace) {
    testsupport::LogCapture log;
    GameManager::SetGameState(S::Home);
    EXPECT_EQ(log.lines, std::vector<std::string>{"None "});
}

TEST_F(GameManagerTest, RepeatedAndLockedWritesChangeNothing) {
    testsupport::LogCapture log;
    int events = 0, backs = 0;
    GameManager::OnGameStateChanged.Add(this, [&](GameState, GameState) { ++events; });
    GameManager::SpecificLastState.Add(this, [&] { ++backs; });

    GameManager::SetGameState(S::GamePlay);
    // Writing the current state again stops before the event and the log, so both counts stay at
    // one.
    GameManager::SetGameState(S::GamePlay);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(log.lines.size(), 1u);

    // While the block is on, neither a write nor the back action moves the state, the history, the
    // event count or the log.
    GameManager::SetBlockChangeGameState(true);
    GameManager::SetGameState(S::Home);
    GameManager::ToLastState();
    EXPECT_EQ(GameManager::GetGameState(), S::GamePlay);
    EXPECT_EQ(GameManager::LastStates(), std::vector<GameState>{S::None});
    EXPECT_EQ(events, 1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(backs, 1);  // the back action still reports itself

    GameManager::SetBlockChangeGameState(false);
    // The same back action that did nothing under the block now opens Pause, so it was the block
    // that held it.
    GameManager::ToLastState();
    EXPECT_EQ(GameManager::GetGameState(), S::Pause);
    EXPECT_EQ(backs, 2);

    // Back on Home changes nothing but is still reported.
    GameManager::SetGameState(S::Home);
    const int eventsBefore = events;
    GameManager::ToLastState();
    EXPECT_EQ(GameManager::GetGameState(), S::Home);
    EXPECT_EQ(events, eventsBefore);
    EXPECT_EQ(backs, 3);

    // Both lambdas count in local variables, so they must not stay on the static events.
    GameManager::OnGameStateChanged.Remove(this);
    GameManager::SpecificLastState.Remove(this);
}

TEST_F(GameManagerTest, AHandlerMayChangeTheStateAgainAfterHistoryAndLog) {
    testsupport::LogCapture log;
    std::vector<std::vector<GameState>> seen;
    // The handler calls SetGameState from inside the event: Home raises it, the handler sets
    // Packages, and the event is raised again before the first call has returned. The history is
    // recorded before the inner write, so the two entries stay in order and show that state,
    // history and log were already complete when the event fired.
    GameManager::OnGameStateChanged.Add(this, [&](GameState, GameState now) {
        seen.push_back(GameManager::LastStates());
        if (now == S::Home) GameManager::SetGameState(S::Packages);
    });
    GameManager::SetGameState(S::Home);
    GameManager::OnGameStateChanged.Remove(this);
    EXPECT_EQ(GameManager::GetGameState(), S::Packages);
    EXPECT_EQ(seen, (std::vector<std::vector<GameState>>{{S::None}, {S::None, S::Home}}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"None ", "None Home "}));
}

// Sets a state in its Update, in the same frame as the back key is released.
class SetsStateInUpdate : public engine::Cloneable<SetsStateInUpdate> {
public:
    SetsStateInUpdate() { WantsUpdate(); }
    bool armed = false;

protected:
    void Update() override {
        if (!armed) return;
        // Disarmed before the write, so arming it once gives one change, in the next Update.
        armed = false;
        GameManager::SetGameState(S::Packages);
    }
};

TEST_F(GameManagerTest, BackKeyActsAfterTheFramesOtherWork) {
    engine::Scene scene;
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    GameManager::SetGameState(S::Home);
    // Gives the GameManager a frame on Home before a key comes in.
    scene.Tick(1.0 / 60);

    auto* setter = scene.CreateObject("Setter")->AddComponent<SetsStateInUpdate>();
    engine::Input::PushKey(engine::Key::Escape, true);
    scene.Tick(1.0 / 60);  // the key is held: nothing yet
    EXPECT_EQ(GameManager::GetGameState(), S::Home);
    setter->armed = true;
    engine::Input::PushKey(engine::Key::Escape, false);
    scene.Tick(1.0 / 60);  // Update sets Packages, then the released key goes back from there
    // Update moves Home to Packages with the history {None, Home}, then the back action returns to
    // Home and leaves {None}. Were the key handled before Update, Back on Home would change
    // nothing and the frame would end on Packages.
    EXPECT_EQ(GameManager::GetGameState(), S::Home);
    EXPECT_EQ(GameManager::LastStates(), std::vector<GameState>{S::None});

    // From Packages a back action would show as Home, so staying here proves that the earlier
    // release was used up in its own frame.
    GameManager::SetGameState(S::Packages);
    scene.Tick(1.0 / 60);
    EXPECT_EQ(GameManager::GetGameState(), S::Packages);  // no key, no back
}

TEST_F(GameManagerTest, OnlyTheFirstInstanceStays) {
    engine::Scene scene;
    auto* first = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    engine::SceneObject* second = scene.CreateObject("GameManager2");
    second->AddComponent<GameManager>();
    // After this tick the second object itself is gone, not just its component, and Instance still
    // points to the first.
    scene.Tick(1.0 / 60);
    EXPECT_EQ(GameManager::Instance, first);
    EXPECT_EQ(scene.Find("GameManager2"), nullptr);

    // One pause, one save: the destroyed copy does not listen.
    engine::Application::NotifyPause(true);
    EXPECT_TRUE(engine::Prefs::HasKey("GameSave"));
}

TEST_F(GameManagerTest, PauseSavesTheRecordAndResumeDoesNot) {
    engine::Scene scene;
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    // Music is switched off so that the saved text holds a value the test can search for.
    UITemplate::Scores::Instance().SetIsMusic(false);

    engine::Application::NotifyPause(true);
    const std::string saved = engine::Prefs::GetString("GameSave");
    EXPECT_NE(saved.find("\"IsMusic\":false"), std::string::npos) << saved;

    // The key is deleted first, so a save made on resume would bring it back and be noticed.
    engine::Prefs::DeleteKey("GameSave");
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(engine::Prefs::HasKey("GameSave"));
}

TEST_F(GameManagerTest, AWindowPutAsideMidLevelLandsOnThePauseCard) {
    engine::Scene scene;
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    // Pause is in the list too: a window put aside on the pause card comes back to that card and
    // not to play.
    for (S where : {S::Home, S::Levels, S::LevelClear, S::Pause}) {
        GameManager::SetGameState(where);
        engine::Application::NotifyPause(true);
        engine::Application::NotifyPause(false);
        EXPECT_EQ(GameManager::GetGameState(), where) << "only a level in play pauses";
    }
    GameManager::SetGameState(S::GamePlay);
    // The move to Pause happens when the window is put aside, not when it returns, so it is
    // checked before the resume.
    engine::Application::NotifyPause(true);
    EXPECT_EQ(GameManager::GetGameState(), S::Pause);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(GameManager::GetGameState(), S::Pause) << "the player chooses when to go on";
}

TEST_F(GameManagerTest, QuittingSavesUnsavedSettingsToDisk) {
    // The process id keeps test runs at the same time out of each other's folder, and the removal
    // below clears what an earlier process with the same id may have left.
    const auto folder =
        std::filesystem::temp_directory_path() / ("bars-flow-quit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Prefs::Open(folder);
    {
        // The inner scope destroys the scene before the store is closed, so no component of the
        // first run lives on into the second.
        engine::Scene scene;
        scene.CreateObject("GameManager")->AddComponent<GameManager>();
        UITemplate::Scores::Instance().SetIsSound(false);
        UITemplate::Scores::Instance().SetCoin(77);
        // What the program does when the window is closed.
        engine::Application::Quit();
        engine::Application::RunQuitSequence();

        // The file is read while the store is still open, so its content was written by the quit
        // sequence and not by Close.
        std::ifstream in(folder / "prefs.json");
        std::stringstream file;
        file << in.rdbuf();
        EXPECT_NE(file.str().find("GameSave"), std::string::npos) << "the save must reach the disk at once";
    }
    engine::Prefs::Close();

    // The next run reads the settings back.
    testsupport::ResetGame();
    // The store was closed and the game reset, so sound off and 77 coins must now come from the
    // file and not from memory.
    engine::Prefs::Open(folder);
    EXPECT_FALSE(UITemplate::Scores::Instance().IsSound());
    EXPECT_EQ(UITemplate::Scores::Instance().Coin(), 77);
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
}

TEST_F(GameManagerTest, InternetIsAvailableThroughEitherNetwork) {
    using engine::NetworkReachability;
    // The override takes the place of the machine's real network, so the three answers are the
    // same wherever the test runs.
    engine::Application::OverrideReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(GameManager::IsInternetAvailable());
    engine::Application::OverrideReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(GameManager::IsInternetAvailable());
    engine::Application::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(GameManager::IsInternetAvailable());
}

}  // namespace
