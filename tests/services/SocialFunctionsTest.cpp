/*
 * These tests follow SocialFunctions from consent through login to the events, score lists and
 * score reports that depend on it. A fake service supplies the answers, inside the call or from
 * other threads, and counts the requests. Answers reach the game through the main loop, so the
 * tests advance frames before checking results. The fixture wires service, listener and scene
 * together, and Frames joins the fake's threads before each step so that the outcome does not
 * depend on timing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "flow/GameManager.h"
#include "progress/GamePresets.h"
#include "progress/Scores.h"
#include "sdk/SocialService.h"
#include "services/SocialFunctions.h"
#include "shared/TestSupport.h"

namespace {

using sdk::ScoreEntry;
using sdk::UserProfile;
using UITemplate::Scores;
using UITemplate::SocialFunctions;

// A service that answers from a table, either inside the call or from a thread of its own,
// and counts what it was asked.
class FakeService : public sdk::SocialService {
public:
    // Set before the login is requested, since Authenticate copies the value at that moment.
    bool loginWorks = true;
    // Chooses where answers come from: false calls back before the request returns, true calls
    // back from a new thread.
    bool threaded = false;
    int authentications = 0;
    int scoreRequests = 0;
    std::string askedBoard;
    std::optional<ScoreEntry> own;
    std::vector<ScoreEntry> top;
    std::vector<std::thread::id> callbackThreads;

    // Destroying a std::thread that is still joinable ends the program, so whatever is left is
    // joined here.
    ~FakeService() override {
        for (std::thread& t : threads_) t.join();
    }
    void Authenticate(AuthCallback done) override {
        ++authentications;
        // The login result is copied into the closure, so a thread answering later does not read a
        // member the test may be changing.
        Answer([done, ok = loginWorks] { done(ok); });
    }
    // The requested count is ignored and the whole table is returned. Both results are copied for
    // the same reason as the login result.
    void LoadScores(const std::string& id, int, ScoresCallback done) override {
        ++scoreRequests;
        askedBoard = id;
        Answer([done, o = own, t = top] { done(o, t); });
    }
    void LoadUsers(const std::vector<std::string>& ids, UsersCallback done) override {
        std::vector<UserProfile> users;
        // Names are derived from the ids and kept in their order, so a test can tell whether a
        // name was paired with the right entry.
        for (const std::string& id : ids) users.push_back({id, "name of " + id});
        Answer([done, users] { done(users); });
    }
    void ReportScore(const std::string& id, std::int64_t value, ReportCallback done) override {
        reports.push_back(id + "=" + std::to_string(value));
        // Reports are confirmed inside the call even when the other answers are threaded.
        done(true);
    }
    std::vector<std::string> reports;

    void JoinThreads() {
        for (std::thread& t : threads_) t.join();
        // Emptying the list matters because joining the same thread twice throws, and this runs
        // before every frame.
        threads_.clear();
    }

private:
    template <class F>
    void Answer(F f) {
        if (threaded)
            threads_.emplace_back(f);
        else
            f();
    }
    std::vector<std::thread> threads_;
};

class SocialFunctionsTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        // The static state outlives a test, so it is cleared before the fake service and the
        // listener are put in place.
        SocialFunctions::ResetForTests();
        saveLoadedEvents = 0;
        service = std::make_shared<FakeService>();
        SocialFunctions::SetService(service);
        SocialFunctions::OnSaveLoadFromCloud.Add(this, [this] { ++saveLoadedEvents; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the remaining work runs.
        // Threads are joined before the queue is drained, so that anything they posted is run here
        // and does not reach the next test.
        SocialFunctions::OnSaveLoadFromCloud.Remove(this);
        scene.reset();
        service->JoinThreads();
        engine::MainThread::Drain();
        SocialFunctions::ResetForTests();
        testsupport::ResetGame();
    }
    // The GameManager object with the component, then a few frames.
    SocialFunctions* StartComponent() {
        scene = std::make_unique<engine::Scene>();
        auto* c = scene->CreateObject("GameManager")->AddComponent<SocialFunctions>();
        Frames(3);
        return c;
    }
    // Joining first means that an answer already under way has been handed over before the frame
    // runs. Without a scene there is nothing to tick, so the queue is drained directly.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            service->JoinThreads();
            if (scene)
                scene->Tick(1.0 / 60);
            else
                engine::MainThread::Drain();
        }
    }

    std::shared_ptr<FakeService> service;
    std::unique_ptr<engine::Scene> scene;
    int saveLoadedEvents = 0;
};

TEST_F(SocialFunctionsTest, StartWithoutConsentNeverLogsIn) {
    Scores::Instance().GooglePlayMessageAllowed = false;
    StartComponent();
    EXPECT_EQ(service->authentications, 0);
    EXPECT_EQ(saveLoadedEvents, 0);
    EXPECT_FALSE(SocialFunctions::SaveLoaded);
}

TEST_F(SocialFunctionsTest, StartWithConsentFinishesTheSaveStepWhateverTheLogin) {
    for (bool works : {true, false}) {
        for (bool threaded : {false, true}) {
            SCOPED_TRACE(std::string(works ? "login works" : "login fails") + (threaded ? ", threaded" : ""));
            // The fixture is rebuilt by hand because each of the four combinations needs fresh
            // counters, a new service and a cleared SaveLoaded flag. The framework still makes its
            // own calls around the whole test.
            TearDown();
            SetUp();
            service->loginWorks = works;
            service->threaded = threaded;
            Scores::Instance().GooglePlayMessageAllowed = true;
            testsupport::LogCapture log;
            StartComponent();
            EXPECT_EQ(service->authentications, 1);
            // The save step ends once with or without a successful login; only the log line tells
            // the two apart.
            EXPECT_EQ(saveLoadedEvents, 1);
            EXPECT_TRUE(SocialFunctions::SaveLoaded);
            EXPECT_EQ(log.Count("Not Success Login GameCenter"), works ? 0u : 1u);
        }
    }
}

TEST_F(SocialFunctionsTest, ALaterConnectRaisesAgainAndTheFlagStays) {
    Scores::Instance().GooglePlayMessageAllowed = true;
    StartComponent();
    // The start has already raised the event once, so this second connection brings the count to
    // 2.
    SocialFunctions::ConnectWithSave();
    Frames(2);
    EXPECT_EQ(saveLoadedEvents, 2);
    EXPECT_TRUE(SocialFunctions::SaveLoaded);
}

TEST_F(SocialFunctionsTest, WithoutAServiceTheLoginFails) {
    // Replaces the fake from SetUp, which leaves nothing to log in to. This has to end like a
    // refused login and still finish the save step.
    SocialFunctions::SetService(nullptr);
    Scores::Instance().GooglePlayMessageAllowed = true;
    testsupport::LogCapture log;
    StartComponent();
    EXPECT_EQ(log.Count("Not Success Login GameCenter"), 1u);
    EXPECT_TRUE(SocialFunctions::SaveLoaded);
}

TEST_F(SocialFunctionsTest, ASecondComponentDestroysItsOwnObject) {
    auto* first = StartComponent();
    engine::SceneObject* other = scene->CreateObject("Other");
    other->AddComponent<SocialFunctions>();
    // The frame gives the duplicate's object time to be removed. The first component must remain
    // the shared instance.
    Frames(1);
    EXPECT_EQ(scene->FindByName("Other"), nullptr);
    EXPECT_EQ(SocialFunctions::Instance(), first);
}

TEST_F(SocialFunctionsTest, GetScoresWithoutConsentAsksNothingAndNeverCallsBack) {
    Scores::Instance().GooglePlayMessageAllowed = false;
    int calls = 0;
    SocialFunctions::GetScores("Top 10", [&](auto, auto, auto) { ++calls; });
    // Without consent the callback is dropped, not called with empty results, so callers cannot
    // count on an answer.
    Frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(service->authentications, 0);
    EXPECT_EQ(service->scoreRequests, 0);
}

TEST_F(SocialFunctionsTest, GetScoresLogsInOnceAsksOnceAndPairsUsersWithEntries) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "synchronous");
        TearDown();
        SetUp();
        service->threaded = threaded;
        // The player's own rank lies outside the top list, so the own entry cannot have been
        // picked from it.
        service->own = ScoreEntry{25, 40, "me"};
        service->top = {{1, 900, "a"}, {2, 800, "b"}, {2, 800, "c"}};
        Scores::Instance().GooglePlayMessageAllowed = true;

        int calls = 0;
        std::thread::id caller;
        std::optional<ScoreEntry> own;
        std::vector<ScoreEntry> top;
        std::vector<UserProfile> users;
        SocialFunctions::GetScores("Easy", [&](auto o, auto t, auto u) {
            ++calls;
            caller = std::this_thread::get_id();
            own = o;
            top = t;
            users = u;
        });
        // Holds for the synchronous fake too: although it answers at once, the caller's callback
        // must not run inside GetScores.
        EXPECT_EQ(calls, 0) << "answers wait for the main loop";
        // Login, scores and names are separate requests, and each may answer from its own thread.
        // Several frames leave room for one to follow another.
        Frames(5);
        EXPECT_EQ(calls, 1);
        // The callback must run on the thread that drives the frames, even when the service
        // answered from another one.
        EXPECT_EQ(caller, std::this_thread::get_id());
        EXPECT_EQ(service->authentications, 1);
        EXPECT_EQ(service->scoreRequests, 1);
        EXPECT_EQ(service->askedBoard, "Easy");
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->rank, 25);
        ASSERT_EQ(top.size(), 3u);
        ASSERT_EQ(users.size(), 3u);
        // Users and entries belong together by index, including the two entries that share rank 2.
        for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(users[i].userName, "name of " + top[i].userId);
    }
}

TEST_F(SocialFunctionsTest, GetScoresAfterAFailedLoginNeverCallsBack) {
    service->loginWorks = false;
    Scores::Instance().GooglePlayMessageAllowed = true;
    int calls = 0;
    SocialFunctions::GetScores("Top 10", [&](auto, auto, auto) { ++calls; });
    Frames(4);
    EXPECT_EQ(calls, 0);
    // A failed login ends the chain before any scores are requested.
    EXPECT_EQ(service->scoreRequests, 0);
}

TEST_F(SocialFunctionsTest, EachLeaderboardTypeKeepsItsOwnDesktopBoard) {
    // On the desktop the leaderboard type serves as the board's name unchanged, so two types
    // cannot share a board.
    EXPECT_EQ(SocialFunctions::GetLeaderBoardName("Top 10"), "Top 10");
    EXPECT_EQ(SocialFunctions::GetLeaderBoardName("Easy"), "Easy");
    EXPECT_NE(SocialFunctions::GetLeaderBoardName("Easy"), SocialFunctions::GetLeaderBoardName("Hard"));
}

TEST_F(SocialFunctionsTest, AWonLevelReportsThePackagesStarsWithConsentOnly) {
    using S = UITemplate::GameState;
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        TearDown();
        SetUp();
        Scores::Instance().GooglePlayMessageAllowed = allowed;
        StartComponent();
        auto* presets = scene->CreateObject("Presets")->AddComponent<UITemplate::GamePresets>();
        presets->Difficulties = UITemplate::GamePresets::LoadDifficulties();
        ASSERT_GE(presets->Difficulties.size(), 2u);
        UITemplate::LevelGroup& group = *presets->Difficulties[1];
        // Selects the group whose total is reported, the same one that is filled below.
        Scores::Instance().CurrentLevelGroupIndex = 1;
        // The third arguments, 3 here and 2 in the next call, add up to the 5 expected in the
        // report.
        group.SetLevelCompleted(1, 10, 3, 5);
        group.SetLevelCompleted(2, 10, 2, 9);

        // The walk enters LevelClear and EndGame once each. With consent two reports are expected,
        // both with the same total because no level result changes in between.
        for (S s : {S::Home, S::GamePlay, S::Pause, S::GamePlay, S::LevelClear, S::GamePlay, S::EndGame})
            UITemplate::GameManager::SetGameState(s);
        Frames(3);
        const std::string expected = group.LevelGroupName + "=5";
        const std::vector<std::string> reports =
            allowed ? std::vector<std::string>{expected, expected} : std::vector<std::string>{};
        EXPECT_EQ(service->reports, reports);
        // The scene that owns the presets is destroyed before the next pass, so the static pointer
        // is cleared to keep it from pointing at a dead component.
        UITemplate::GamePresets::Instance = nullptr;
    }
}

}  // namespace
