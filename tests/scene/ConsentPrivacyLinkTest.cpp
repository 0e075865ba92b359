// The consent card's privacy link opens the privacy policy through the app's link opener,
// and a link target the card does not know opens nothing.
#include "GameSceneFixture.h"
#include "localisation/MultiLanguageTextPic.h"
#include "services/Utilities.h"

namespace scenetest {
namespace {

class ConsentPrivacyLinkTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Application::SetHeadlessLinks(true);
        UITemplate::Utilities::ResetForTests();
    }
    void TearDown() override {
        UITemplate::Utilities::ResetForTests();
        GameSceneTest::TearDown();
    }
};

TEST_F(ConsentPrivacyLinkTest, PrivacyTargetOpensThePolicyAndNothingElseOpens) {
    SceneObject* privacy = Node("Canvas/Consent/Card/Content/Privacy");
    ASSERT_NE(privacy, nullptr);
    auto* link = privacy->GetComponent<MultiLanguage::MultiLanguageTextPic>();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->raycastTarget) << "clicks must reach the link";

    testsupport::LogCapture log;
    link->onHrefClick().Raise("privacy");
    link->onHrefClick().Raise("https://elsewhere.example");
    std::vector<std::string> opened;
    for (const std::string& line : log.lines)
        if (line.rfind("OpenURL: ", 0) == 0) opened.push_back(line.substr(9));
    EXPECT_EQ(opened, std::vector<std::string>{UITemplate::Utilities::AppInfo().PrivacyPolicy});
    EXPECT_TRUE(log.Contains("no link named \"https://elsewhere.example\""));
}

}  // namespace
}  // namespace scenetest
