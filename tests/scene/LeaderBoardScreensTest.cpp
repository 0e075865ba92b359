// The leaderboard screens in the built game over a social service that answers from a
// table: the list, one board with the player's rows and place, and the connect prompt.
#include <optional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageText.h"
#include "progress/GamePresets.h"
#include "sdk/SocialService.h"
#include "services/SocialFunctions.h"
#include "services/screens/GooglePlayMessage.h"
#include "services/screens/LeaderBoardManager.h"
#include "services/screens/LeaderboardElement.h"

namespace scenetest {
namespace {

using sdk::ScoreEntry;
using UITemplate::SocialFunctions;

// Plays the leaderboard screens against an in-memory social service that calls back before its own
// methods return. The fixture installs the service, reports a network, grants consent and opens
// the list; a test that needs another start changes this afterwards. A test fills the service,
// taps a board button, lets frames pass and reads rows, texts and colours from the scene tree. The
// filling has to come before the tap, because the scores are copied at the moment they are asked
// for. The service also notes the board ids it is asked for, which shows whether a request was
// made at all.
const std::string LIST = "Canvas/LeaderBoards/Content/";
const std::string ROWS = "Canvas/LeaderBoard/Content/Viewport/Rows/";
const std::string PROMPT = "Canvas/GamePlatformMessage/Content/";

// Answers inside each call; the board holds `entries` users "u1" ... with the given
// values in rank order (ranks with ties as a service gives them) and the player "me".
class TableService : public sdk::SocialService {
public:
    std::vector<ScoreEntry> board;
    // Handed out apart from the top rows, so a player whose rank lies beyond them is still known.
    // Empty means that the player has no entry.
    std::optional<ScoreEntry> own;
    // Ids in the order of the calls, repeats included.
    std::vector<std::string> asked;
    bool loginWorks = true;

    void Authenticate(AuthCallback done) override { done(loginWorks); }
    void LoadScores(const std::string& id, int count, ScoresCallback done) override {
        asked.push_back(id);
        // A board shorter than count is handed out whole: 5 entries asked for with a count of 10
        // give 5, and nothing is read past the end.
        std::vector<ScoreEntry> top(board.begin(),
                                    board.begin() + std::min<std::size_t>(board.size(), count));
        done(own, top);
    }
    void LoadUsers(const std::vector<std::string>& ids, UsersCallback done) override {
        std::vector<sdk::UserProfile> users;
        // The prefix makes a nickname differ from its id, so a row that showed the bare id would
        // be noticed.
        for (const std::string& id : ids) users.push_back({id, "name of " + id});
        done(users);
    }
    void ReportScore(const std::string&, std::int64_t, ReportCallback done) override { done(true); }

    // `count` entries, 10 points apart, the player's value placed among them.
    void Fill(int count, int playerRank) {
        // Only the board is replaced. When playerRank matches no rank, as with 0, own keeps its
        // former value, so a caller that wants no player entry has to reset it first.
        board.clear();
        for (int rank = 1; rank <= count; ++rank) {
            const bool player = rank == playerRank;
            std::string id = "u";
            id += std::to_string(rank);
            // Scores fall as the rank number grows: rank 1 gets 990, rank 11 gets 890 and rank 25
            // gets 750.
            board.push_back({rank, 1000 - rank * 10, player ? "me" : id});
            if (player) own = board.back();
        }
    }
};

class LeaderBoardScreensTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The social state is static and outlives a test, so it is reset here as well as in
        // TearDown, and before this test's own service goes in.
        SocialFunctions::ResetForTests();
        service = std::make_shared<TableService>();
        SocialFunctions::SetService(service);
        engine::Application::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        UITemplate::Scores::Instance().GooglePlayMessageAllowed = true;
        // The small content folder has no palette: take the game's, so that the player's
        // yellow differs from white.
        MultiLanguage::ColorsPreset::ResetForTests();
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        // The call matters for its side effect: made between the two root changes, it builds the
        // palette while the game's own resources are the root. The screens opened below then use
        // the small folder again.
        MultiLanguage::ColorsPreset::Instance();
        engine::Resources::SetRoot(std::string(BARS_TEST_DATA) + "/screens");
        GoTo(State::Home);
        GoTo(State::LeaderBoards);
    }
    void TearDown() override {
        SocialFunctions::ResetForTests();
        GameSceneTest::TearDown();
    }
    // Opens the board as its button does and waits for the rows.
    void OpenTop10() {
        Tap(LIST + "Top10Button");
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(WaitForState(State::LeaderBoard));
        ASSERT_TRUE(Settle());
        Frames(4);
    }
    // Rows in child order. Children without the row component, such as the line and the player's
    // place block, are left out, and so are rows already marked for destruction, which may still
    // hang in the tree from an earlier opening.
    std::vector<const UITemplate::LeaderboardElement*> Rows() const {
        std::vector<const UITemplate::LeaderboardElement*> rows;
        // ROWS ends in a slash so that child names can be appended; without its last character it
        // names the parent node.
        const SceneObject* list = Node(ROWS.substr(0, ROWS.size() - 1));
        // A missing list node ends the loop at once and gives an empty result instead of a crash.
        for (std::size_t i = 0; list && i < list->ChildCount(); ++i)
            if (const auto* e = list->Child(i)->GetComponent<UITemplate::LeaderboardElement>();
                e && !list->Child(i)->DestroyPending())
                rows.push_back(e);
        return rows;
    }
    // An exact colour comparison, which tells something only because SetUp loaded a palette whose
    // yellow is not white.
    static bool Yellow(const UITemplate::LeaderboardElement* row) {
        return row->_number->color ==
               MultiLanguage::ColorsPreset::GetColorByNameShade(MultiLanguage::ColorName::Yellow,
                                                                MultiLanguage::ColorShade::Normal);
    }
    // Gives positions from 1, not ranks, each followed by a space: yellow second and third rows
    // give "2 3 ", even if both have rank 2. No yellow row gives an empty string.
    std::string Highlighted() const {
        std::string s;
        const auto rows = Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (Yellow(rows[i])) s += std::to_string(i + 1) + " ";
        return s;
    }

    std::shared_ptr<TableService> service;
};

TEST_F(LeaderBoardScreensTest, TheListHasTopTenThenOnePackageButtonEachInItsColour) {
    EXPECT_TRUE(Shown(LIST + "Top10Button"));
    const auto& groups = UITemplate::GamePresets::Instance->Difficulties;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Button names count from 1 and groups from 0, so LeaderBoardButton2 below belongs to
        // groups[1].
        const std::string button = LIST + "Boards/LeaderBoardButton" + std::to_string(i + 1);
        ASSERT_TRUE(Shown(button)) << button;
        EXPECT_EQ(TextOf(button + "/Caption"), groups[i]->LevelGroupName);
        const auto* image = Node(button)->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color, groups[i]->MainColor);
    }
    Tap(LIST + "Boards/LeaderBoardButton2");
    ASSERT_TRUE(WaitForState(State::LeaderBoard));
    ASSERT_TRUE(Settle());
    Frames(3);
    EXPECT_EQ(TextOf("Canvas/LeaderBoard/Title"), groups[1]->LevelGroupName);
    // Exactly one request: opening the list asks for no scores, and opening a board asks once.
    ASSERT_EQ(service->asked.size(), 1u);
    EXPECT_EQ(service->asked[0], SocialFunctions::GetLeaderBoardName(groups[1]->LevelGroupName));

    GoTo(State::LeaderBoards);
    GoTo(State::Home);
    Frames(2);
    // ChildCount also includes children that are waiting to be destroyed, hence the frames before
    // this check.
    EXPECT_EQ(Node(LIST + "Boards")->ChildCount(), 0u) << "the buttons go when the list closes";
}

TEST_F(LeaderBoardScreensTest, RowsHighlightThePlayersRankAndThePlaceBlockComesBelowTheTopTen) {
    struct Case {
        const char* name;
        int entries, playerRank;
        std::size_t rows;
        std::string highlighted;  // row numbers
        bool block;
    };
    // The edge lies between ranks 10 and 11. Rank 10 of 12 is the last row shown, so that row
    // turns yellow and no block appears. Rank 11 of 12 has no row, so nothing is yellow and the
    // block shows place 11 with 890. Rank 0 matches no entry, which leaves neither a highlight nor
    // a block.
    const Case cases[] = {
        {"rank 25 of 30", 30, 25, 10, "", true},
        {"rank 1 of 10", 10, 1, 10, "1 ", false},
        {"rank 10 keeps its row and gets no block", 12, 10, 10, "10 ", false},
        {"rank 11", 12, 11, 10, "", true},
        {"no entry of the player", 5, 0, 5, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is shared by the cases, and Fill leaves own alone for rank 0. Without the
        // reset the last case would still carry rank 11 from the case before.
        service->own.reset();
        service->Fill(c.entries, c.playerRank);
        OpenTop10();
        EXPECT_EQ(Rows().size(), c.rows);
        EXPECT_EQ(Highlighted(), c.highlighted);
        EXPECT_EQ(Shown(ROWS + "YourScore"), c.block);
        EXPECT_EQ(Shown(ROWS + "Line"), c.block);
        EXPECT_EQ(Shown(ROWS + "Highscore1/Cup"), c.rows > 0);
        EXPECT_FALSE(Shown(ROWS + "Highscore2/Cup"));
        if (c.block) {
            EXPECT_EQ(TextOf(ROWS + "YourScore/YouOnPlaceText"),
                      "Your place: " + std::to_string(c.playerRank));
            EXPECT_EQ(TextOf(ROWS + "YourScore/YourRankText"), std::to_string(1000 - c.playerRank * 10));
            const SceneObject* list = Node(ROWS.substr(0, ROWS.size() - 1));
            // The separator and the block have to be the last two children, in that order, to
            // stand below the rows.
            EXPECT_EQ(list->Child(list->ChildCount() - 1)->Name(), "YourScore");
            EXPECT_EQ(list->Child(list->ChildCount() - 2)->Name(), "Line");
        }
        if (c.rows > 0) {
            EXPECT_EQ(TextOf(ROWS + "Highscore1/Number"), "1");
            EXPECT_EQ(TextOf(ROWS + "Highscore1/Score"), "990");
        }
        // Back to the list, where the next case finds its button and opens the board afresh with
        // the new entries.
        GoTo(State::LeaderBoards);
    }
}

TEST_F(LeaderBoardScreensTest, EntriesSharingThePlayersRankAreAllHighlighted) {
    // Ranks 1, 2, 2, 4: the tie uses up rank 3. The highlight goes by rank and not by user, or
    // only the second row would be yellow.
    service->board = {{1, 50, "a"}, {2, 40, "me"}, {2, 40, "b"}, {4, 30, "c"}};
    service->own = service->board[1];
    OpenTop10();
    EXPECT_EQ(Highlighted(), "2 3 ");
    // "name of b" has 9 characters, so one too many: the first 8, with the trailing space, stay
    // and the dots follow.
    EXPECT_EQ(TextOf(ROWS + "Highscore3/Nickname"), "name of ...") << "8 characters fit";
}

TEST_F(LeaderBoardScreensTest, WithoutAnAnswerTheGhostHoldsTheEmptyBoardUntilItsTimeIsUp) {
    service->Fill(12, 3);
    // The service still answers, but with a refused login, so no scores arrive and the board stays
    // empty under its title.
    service->loginWorks = false;
    Tap(LIST + "Top10Button");
    ASSERT_TRUE(WaitForState(State::LeaderBoard));
    Seconds(2);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(TextOf("Canvas/LeaderBoard/Title"), "Top 10");
    GameManager::SetGameState(State::LeaderBoards);
    EXPECT_EQ(GameManager::GetGameState(), State::LeaderBoard) << "the waiting ghost holds the screen";
    // With the 2 seconds above, at least 6.5 seconds have gone by on the board when the same
    // change is asked for again and has to succeed.
    Seconds(4.5);  // past its time-out and the second after it
    GoTo(State::LeaderBoards);
}

TEST_F(LeaderBoardScreensTest, OfflineTheButtonsDoNothing) {
    // The list is already open at this point, so what counts is the check made when a button is
    // tapped.
    engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    Tap(LIST + "Top10Button");
    Tap(LIST + "Boards/LeaderBoardButton1");
    // Leaves time for a delayed change of screen to show itself.
    Frames(30);
    EXPECT_EQ(GameManager::GetGameState(), State::LeaderBoards);
    // The second tap decides: the name is stored even though the board does not open.
    EXPECT_EQ(UITemplate::LeaderBoardManager::GameModeString,
              UITemplate::GamePresets::Instance->Difficulties[0]->LevelGroupName)
        << "the board is remembered all the same";
}

// An empty board says why instead of showing a bare panel; a board with rows says nothing.
TEST_F(LeaderBoardScreensTest, AnEmptyBoardSaysWhy) {
    const auto emptyLine = [this]() -> std::string {
        const SceneObject* o = Node("Canvas/LeaderBoard/Content/EmptyText");
        const auto* text =
            o && o->ActiveInHierarchy() ? o->GetComponent<MultiLanguage::MultiLanguageText>() : nullptr;
        return text ? text->TranslateId() : std::string();
    };
    OpenTop10();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(emptyLine(), "No Scores");

    GoTo(State::LeaderBoards);
    service->Fill(3, 2);
    OpenTop10();
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(emptyLine(), "");

    // Offline while it is open: it opens again with no rows and the reason.
    GoTo(State::LeaderBoards);
    engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    GoTo(State::LeaderBoard);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(emptyLine(), "No Internet");
}

TEST_F(LeaderBoardScreensTest, NicknamesLongerThanTheirRoomAreCut) {
    using UITemplate::LeaderboardElement;
    // The expected results fit a width of 50 for each letter: 200 holds four and 100 holds two. A
    // name that fits exactly gets no dots, and at 49, where not even one letter fits, the name
    // comes back whole.
    EXPECT_EQ(LeaderboardElement::CutNickname(std::string(30, 'n'), 200), "nnnn...");
    EXPECT_EQ(LeaderboardElement::CutNickname("abcd", 200), "abcd");
    EXPECT_EQ(LeaderboardElement::CutNickname(std::string(30, 'n'), 49), std::string(30, 'n'));
    // The accented letter takes two bytes in UTF-8. Cutting after two bytes would keep that letter
    // alone, while cutting after two letters keeps the "t" as well.
    EXPECT_EQ(LeaderboardElement::CutNickname("\xC3\xA9t\xC3\xA9 long", 100), "\xC3\xA9t...")
        << "cut by letters";

    service->board = {{1, 9, "with a very long nickname"}};
    OpenTop10();
    const std::string shown = TextOf(ROWS + "Highscore1/Nickname");
    const float room = Node(ROWS + "Highscore1/Nickname")->Rect().sizeDelta().x;
    // Uses the real width of the node, so the check holds when the layout changes. The next check
    // makes sure that the name really was too long for it.
    EXPECT_EQ(shown, LeaderboardElement::CutNickname("name of with a very long nickname", room));
    EXPECT_NE(shown.find("..."), std::string::npos);
}

TEST_F(LeaderBoardScreensTest, WithoutConsentTheButtonsAskAndDecliningStoresTheAnswer) {
    UITemplate::Scores::Instance().GooglePlayMessageAllowed = false;
    Tap(LIST + "Top10Button");
    ASSERT_TRUE(WaitForState(State::GamePlatformMessage));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TextOf(PROMPT + "Message"), "Connect your account to join the leaderboards.")
        << "the desktop has no service name to show";
    Tap(PROMPT + "DeclineButton");
    ASSERT_TRUE(WaitForState(State::LeaderBoards));
    // Two flags keep the answers apart: shown but not allowed means declined, and both set means
    // connected.
    EXPECT_FALSE(UITemplate::Scores::Instance().GooglePlayMessageAllowed);
    EXPECT_TRUE(UITemplate::Scores::Instance().GooglePlayMessageShowed);
    EXPECT_TRUE(service->asked.empty());
}

TEST_F(LeaderBoardScreensTest, ConnectingWaitsForTheSaveStepThenReturnsToTheScreenBefore) {
    UITemplate::Scores::Instance().GooglePlayMessageAllowed = false;
    Tap(LIST + "Boards/LeaderBoardButton1");
    ASSERT_TRUE(WaitForState(State::GamePlatformMessage));
    ASSERT_TRUE(Settle());
    Tap(PROMPT + "ConnectButton");
    // Consent is stored by the tap itself, before the wait for the screen to change.
    EXPECT_TRUE(UITemplate::Scores::Instance().GooglePlayMessageAllowed);
    EXPECT_TRUE(UITemplate::Scores::Instance().GooglePlayMessageShowed);
    ASSERT_TRUE(WaitForState(State::LeaderBoards));
    // The save step has to be finished by the time the list is back, not some time later.
    EXPECT_TRUE(SocialFunctions::SaveLoaded);
}

TEST(ConnectPromptText, TheServiceNameOrATidySentenceWithout) {
    using UITemplate::GooglePlayMessage;
    struct Case {
        const char* text;
        const char* name;
        const char* shown;
    };
    // A mark is replaced by the name, or taken out when the name is empty. One neighbouring space
    // then goes with it, so that no double space is left in mid-sentence, none before a full stop
    // or comma, and none at the start. Chinese text has no spaces around the mark, so only the
    // mark goes.
    const Case cases[] = {
        {"Connect your ${Google Play} account.", "Google Play", "Connect your Google Play account."},
        {"Connect your ${Google Play} account.", "", "Connect your account."},
        {"Connect to ${Google Play}.", "", "Connect to."},
        {"${Google Play} account, then ${Google Play} again", "", "account, then again"},
        {"Подключи аккаунт ${Google Play}, чтобы играть.", "", "Подключи аккаунт, чтобы играть."},
        {"连接你的${Google Play}账号。", "", "连接你的账号。"},
        {"no mark at all", "", "no mark at all"},
    };
    for (const Case& c : cases) EXPECT_EQ(GooglePlayMessage::PromptText(c.text, c.name), c.shown) << c.text;
}

}  // namespace
}  // namespace scenetest
