// The settings and rate screens as a player uses them: switches that show and change the
// record, links out of the game, and stars that lead to a mail or the store.
#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "localisation/Languages.h"
#include "localisation/MultiLanguageText.h"
#include "services/RateManager.h"
#include "services/SettingsManager.h"
#include "services/Utilities.h"

namespace scenetest {
namespace {

using UITemplate::Scores;

// Each test starts from the same app identity and from a headless link mode in which an opened
// link is read back from the log instead of from a browser. The helpers look nodes up by scene
// path, so renaming a row or a star in the scene breaks them.
class SettingsScreenTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Application::SetHeadlessLinks(true);
        // The version comes back percent-encoded in the support mail's subject, as "%5b1.2%5d", so
        // the expected links below change with it.
        engine::Application::SetIdentity("Bars", "1.2");
        UITemplate::Utilities::ResetForTests();
    }
    void TearDown() override {
        UITemplate::Utilities::ResetForTests();
        GameSceneTest::TearDown();
    }
    UITemplate::SettingsManager& Settings() {
        return *Node("Canvas/Settings/Content")->GetComponent<UITemplate::SettingsManager>();
    }
    UITemplate::RateManager& Rate() {
        return *Node("Canvas/Rate/Content")->GetComponent<UITemplate::RateManager>();
    }
    // A missing row, or a switch without a Toggle, reads as off instead of crashing the test.
    bool SwitchOn(const std::string& row) {
        SceneObject* o = Node("Canvas/Settings/Content/" + row + "/Switch");
        const auto* toggle = o ? o->GetComponent<engine::Toggle>() : nullptr;
        return toggle && toggle->IsOn();
    }
    std::string State(const std::string& row) { return TextOf("Canvas/Settings/Content/" + row + "/State"); }
    // Picks the opened links out of the captured log in the order they were opened. Searching with
    // rfind from position 0 matches at the start of the line only, and substr(9) cuts the nine
    // characters of the prefix: "OpenURL: mailto:x" gives "mailto:x".
    std::vector<std::string> Links(const testsupport::LogCapture& log) {
        std::vector<std::string> links;
        for (const std::string& line : log.lines)
            if (line.rfind("OpenURL: ", 0) == 0) links.push_back(line.substr(9));
        return links;
    }
    // A missing star gives -1, which matches neither of the two alphas the tests expect, 0.5 and
    // 1.
    float StarAlpha(int n) {
        SceneObject* o = Node("Canvas/Rate/Content/Stars/RateStar" + std::to_string(n));
        const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->color.a : -1;
    }
};

TEST_F(SettingsScreenTest, SwitchesShowTheRecordAndChangeIt) {
    UITemplate::GameScores& record = Scores::Instance();
    // Sound and consent are set before the screen opens, so the checks see what entering the
    // screen reads from the record and the store. Music is left alone and is expected to be on.
    record.SetIsSound(false);
    engine::Prefs::SetInt("result_gdpr_sdk", 0);
    GoTo(State::Settings);
    EXPECT_FALSE(SwitchOn("SoundToggle"));
    EXPECT_EQ(State("SoundToggle"), "Off");
    EXPECT_TRUE(SwitchOn("MusicToggle"));
    EXPECT_EQ(State("MusicToggle"), "On");
    EXPECT_FALSE(SwitchOn("ConsentToggle"));

    Tap("Canvas/Settings/Content/SoundToggle");
    EXPECT_TRUE(record.IsSound());
    EXPECT_EQ(State("SoundToggle"), "On");
    Tap("Canvas/Settings/Content/MusicToggle");
    EXPECT_FALSE(record.IsMusic());
    EXPECT_FALSE(SwitchOn("MusicToggle"));
    // The switch itself takes no input of its own: a tap on it is the row's.
    TapAt(Node("Canvas/Settings/Content/MusicToggle/Switch")->Rect().WorldCenter());
    EXPECT_TRUE(record.IsMusic());
    EXPECT_TRUE(SwitchOn("MusicToggle"));
}

TEST_F(SettingsScreenTest, LeavingTheScreenSavesTheRecordEvenUnchanged) {
    GoTo(State::Settings);
    // The key is removed while the screen is open and no switch is touched, so finding it again at
    // Home proves that leaving wrote it.
    engine::Prefs::DeleteKey(Scores::SAVE_KEY);
    GoTo(State::Home);
    EXPECT_TRUE(engine::Prefs::HasKey(Scores::SAVE_KEY));

    GoTo(State::Settings);
    // Sound is on at this point, so one tap must leave it off in the store.
    Tap("Canvas/Settings/Content/SoundToggle");
    GoTo(State::Home);
    Scores::SetInstance(nullptr);  // as at the next start: read again from the store
    EXPECT_FALSE(Scores::Instance().IsSound());
}

TEST_F(SettingsScreenTest, TheLanguageRowShowsTheCurrentLanguagesName) {
    MultiLanguage::Languages languages;
    languages.LanguageList = {{"fr", "Français"}, {"en", "English"}};
    // The manager now points at a list local to this test. The last line puts the shared list back
    // before the local one goes out of scope.
    Settings()._languages = &languages;
    engine::Text* name = Node("Canvas/Settings/Content/LanguageButton/Value")->GetComponent<engine::Text>();
    // The placeholder shows that entering the screen writes the name: without that write the text
    // would still be "?".
    name->SetText("?");
    GoTo(State::Settings);
    EXPECT_EQ(name->text(), "English");
    // The entry for "en" is edited while the screen is open, so the new name can arrive only
    // through the language event raised next.
    languages.LanguageList[1].LanguageString = "Inglés";
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Raise();
    EXPECT_EQ(name->text(), "Inglés");
    // A code the list does not know leaves the name as it was.
    languages.LanguageList.pop_back();
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Raise();
    EXPECT_EQ(name->text(), "Inglés");
    Tap("Canvas/Settings/Content/LanguageButton");
    EXPECT_EQ(GameManager::GetGameState(), State::Languages);
    Settings()._languages = &MultiLanguage::Languages::Get();
}

TEST_F(SettingsScreenTest, LinkRowsOpenTheirLinks) {
    GoTo(State::Settings);
    testsupport::LogCapture log;
    for (const char* row : {"FeedbackButton", "FollowButton", "PrivacyButton"})
        Tap(std::string("Canvas/Settings/Content/") + row);
    const UITemplate::AppInfo& info = UITemplate::Utilities::AppInfo();
    // The expected links stand in the order of the taps. In the mail subject "%3a%20" is a colon
    // and a space, and "%5b" and "%5d" are the brackets round the version. The hex digits are
    // lower case, and the comparison is exact. The body is empty here, unlike in the mail a low
    // rating opens.
    EXPECT_EQ(Links(log),
              (std::vector<std::string>{"mailto:" + info.SupportEmail + "?subject=Brisvane%3a%20" +
                                            UITemplate::Utilities::EscapeURL(info.ShortAppName) +
                                            "%20%5b1.2%5d%20Support&body=",
                                        info.TwitterLink(), info.PrivacyPolicy}));
}

TEST_F(SettingsScreenTest, StarsLeadToAMailOrTheStoreHalfASecondLater) {
    // Three and four stars are the two sides of the boundary: up to three leads to a mail, from
    // four on to the store. One and five are the ends of the range.
    const struct {
        int stars;
        bool mail;
    } cases[] = {{1, true}, {3, true}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        GoTo(State::Settings);
        GoTo(State::Rate);
        // Each pass enters the screen afresh, so this also checks that the stars lit in the pass
        // before have been dimmed again.
        for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(StarAlpha(n), 0.5f);
        testsupport::LogCapture log;
        Tap("Canvas/Rate/Content/Stars/RateStar" + std::to_string(c.stars));
        // Every star up to the pressed one lights up: with four pressed, stars 1 to 4 are at 1.0
        // and star 5 stays at 0.5.
        for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(StarAlpha(n), n <= c.stars ? 1.0f : 0.5f) << n;
        EXPECT_TRUE(Links(log).empty());
        Tap("Canvas/Rate/Content/Stars/RateStar1");  // ignored while the first press is acted on
        Seconds(0.5);
        const std::vector<std::string> links = Links(log);
        // Exactly one link shows that the second tap added none. It has to be an ASSERT because
        // links[0] is read next.
        ASSERT_EQ(links.size(), 1u);
        if (c.mail) {
            EXPECT_EQ(links[0].rfind("mailto:", 0), 0u) << links[0];
            EXPECT_NE(links[0].find("%5b1.2%5d%20Support&body="), std::string::npos) << links[0];
            // The search starts at "&body=" because the subject may hold an encoded colon and
            // space of its own, which would satisfy a search of the whole link.
            EXPECT_NE(links[0].find("%3a%20", links[0].find("&body=")), std::string::npos)
                << "body ends in \": \"";
        } else {
            EXPECT_EQ(links[0], UITemplate::Utilities::AppInfo().PlayStoreShareLink());
        }
        EXPECT_EQ(GameManager::GetGameState(), State::Rate) << "rating changes no screen";
        GoTo(State::Home);
    }
}

TEST_F(SettingsScreenTest, LeavingDuringTheWaitDropsTheRatingAndKeepsTheStarsAlive) {
    GoTo(State::Settings);
    GoTo(State::Rate);
    testsupport::LogCapture log;
    Tap("Canvas/Rate/Content/Stars/RateStar5");
    ASSERT_TRUE(Rate().Blocked());
    GameManager::SetGameState(State::None);  // back to Settings at once
    ASSERT_TRUE(Settle());
    // One second is twice the wait before a rating is acted on, so a rating that was still pending
    // would have opened its link by now.
    Seconds(1);
    EXPECT_TRUE(Links(log).empty());
    EXPECT_FALSE(Rate().Blocked());

    // A second visit shows that the dropped rating left nothing behind: the stars take a press
    // again, and the link is the mail for two stars, not the store for the earlier five.
    GoTo(State::Rate);
    Tap("Canvas/Rate/Content/Stars/RateStar2");
    Seconds(0.6);
    ASSERT_EQ(Links(log).size(), 1u);
    EXPECT_EQ(Links(log)[0].rfind("mailto:", 0), 0u);
}

}  // namespace
}  // namespace scenetest
