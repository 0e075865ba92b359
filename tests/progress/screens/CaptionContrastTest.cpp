// Every caption drawn over a package colour, on every screen that does so, reads at the
// minimum contrast for each shipped package; the authored colours stay as they are.
#include <string>
#include <vector>

#include "SelectionTestKit.h"
#include "engine/Prefs.h"
#include "progress/screens/StatisticController.h"
#include "services/screens/LeaderBoardButtonController.h"

namespace selectiontest {
namespace {

using UITemplate::PackageController;

// Pairs a text colour with the colour behind it; `where` names the caption in a failure message.
// The background has to be the colour finally seen, so a translucent layer is blended in before it
// is stored here.
struct Caption {
    std::string where;
    Color text;
    Color background;
};

class CaptionContrastTest : public SelectionTest {
protected:
    // The base fixture runs first, then the shipped packages replace the list in `presets`. The
    // count check is fatal, so with any other number of packages the test body does not run.
    void SetUp() override {
        SelectionTest::SetUp();
        presets->Difficulties = UITemplate::GamePresets::LoadDifficulties();
        ASSERT_EQ(presets->Difficulties.size(), 4u);
    }

    // The captions of every screen for package `index`, with what is drawn behind them.
    std::vector<Caption> CaptionsOf(int index) {
        const LevelGroup& group = *presets->Difficulties[static_cast<std::size_t>(index)];
        std::vector<Caption> captions;

        // The card open (the package before it complete) and locked.
        const auto cardOf = [&](bool open) {
            // Progress is wiped first so that the win below alone decides the lock. Package 2, for
            // example, opens because package 1 gets all its levels completed; package 0 needs no
            // win.
            engine::Prefs::DeleteAll();
            if (open && index > 0) {
                LevelGroup& before = *presets->Difficulties[static_cast<std::size_t>(index - 1)];
                before.SetCompletedLevel(before.TotalLevel);
            }
            auto package = PackageTemplate();
            package->GetComponent<PackageController>()->SetDifficulty(index);
            // Wiped again once the card is filled, so the win cannot leak into the next card. The
            // checks of Available() further down therefore rely on the state the card took in
            // SetDifficulty.
            engine::Prefs::DeleteAll();
            return package;
        };
        const auto openPackage = cardOf(true);
        const auto* card = openPackage->GetComponent<PackageController>();
        if (!card) {
            // A recorded failure plus a return, because the ASSERT macros return nothing and do
            // not compile in a function that returns a vector.
            ADD_FAILURE() << "no card";
            return captions;
        }
        EXPECT_TRUE(card->Available());
        const Color cardColor = card->_difficultyImage->color;
        captions.push_back({"package name", card->_difficultyText->color, cardColor});
        captions.push_back({"package stars", card->_levelsText->color, cardColor});
        captions.push_back({"package completed", card->_completedText->color, cardColor});
        // Package 0 has no package before it and is open without any progress, so it has no locked
        // look to measure.
        if (index > 0) {
            // Dimmed towards the list, its captions and the line on its pill drawn whole.
            const auto lockedPackage = cardOf(false);
            const auto* locked = lockedPackage->GetComponent<PackageController>();
            if (!locked) {
                ADD_FAILURE() << "no card";
                return captions;
            }
            EXPECT_FALSE(locked->Available());
            const Color dimmed = locked->_difficultyImage->color;
            EXPECT_EQ(dimmed, PackageController::LockedColor(locked->_listColor, group.MainColor));
            // If dimming left the colour unchanged, the locked captions would merely repeat the
            // open card's check.
            EXPECT_NE(dimmed, cardColor);
            captions.push_back({"locked package name", locked->_difficultyText->color, dimmed});
            captions.push_back({"locked package completed", locked->_completedText->color, dimmed});
            // The pill is drawn over the dimmed card, so its text sits on a mix of both. Its alpha
            // serves as the blend weight: at 0.5 the result would lie halfway between card and
            // pill. The copy is made opaque first, so that the alpha is not applied a second time
            // through the mixed colour.
            Color pill = PackageController::HOW_TO_OPEN_PILL;
            pill.a = 1;
            captions.push_back({"how to open a locked package", locked->_howToOpenText->color,
                                Color::Lerp(dimmed, pill, PackageController::HOW_TO_OPEN_PILL.a)});
        }

        for (bool available : {true, false}) {
            auto tile = LevelTemplate();
            auto* level = tile->GetComponent<UITemplate::LevelController>();
            level->SetLevelInfo(7, available, 0, group);
            captions.push_back({available ? "open level number" : "locked level number",
                                level->_levelText->color, level->_levelImage->color});
        }

        // The levels screen's header and the gameplay header's pill use the card's pair.
        captions.push_back({"header pill", PackageController::TextColorOn(group.MainColor),
                            PackageController::CaptionBackground(group.MainColor)});

        SceneObject statistics("Statistic");
        auto* stat = statistics.AddComponent<UITemplate::StatisticController>();
        stat->_difficultyImage = statistics.AddComponent<engine::Image>();
        stat->_difficultyText =
            SceneObject::Create("Name", &statistics)->AddComponent<MultiLanguage::MultiLanguageText>();
        // This text is not handed to the controller through a field, unlike the name and the
        // image. Its colour is read after SetDifficulty, so whatever the controller leaves on it
        // is what gets measured.
        auto* caption = SceneObject::Create("Caption", &statistics)->AddComponent<engine::Text>();
        stat->SetDifficulty(group);
        captions.push_back({"statistics name", stat->_difficultyText->color, stat->_difficultyImage->color});
        captions.push_back({"statistics caption", caption->color, stat->_difficultyImage->color});

        SceneObject board("LeaderBoardButton");
        auto* button = board.AddComponent<UITemplate::LeaderBoardButtonController>();
        button->_difficultyImage = board.AddComponent<engine::Image>();
        button->_difficultyText =
            SceneObject::Create("Name", &board)->AddComponent<MultiLanguage::MultiLanguageText>();
        button->SetDifficulty(group);
        captions.push_back(
            {"leaderboard button", button->_difficultyText->color, button->_difficultyImage->color});
        return captions;
    }
};

TEST_F(CaptionContrastTest, EveryCaptionOverAPackageColourReadsOnEveryScreen) {
    for (int index = 0; index < static_cast<int>(presets->Difficulties.size()); ++index) {
        const LevelGroup& group = *presets->Difficulties[static_cast<std::size_t>(index)];
        // A copy, taken before the screens are built. A reference would follow any change to the
        // group, and the comparison after the loop would then hold trivially.
        const Color authored = group.MainColor;
        for (const Caption& c : CaptionsOf(index)) {
            // Not fatal, so one unreadable caption does not hide the others; both colours are
            // printed in hex.
            EXPECT_GE(Color::ContrastRatio(c.text, c.background), PackageController::MIN_CONTRAST)
                << group.LevelGroupName << ", " << c.where << ": text " << std::hex << c.text.ToRgba()
                << " on " << c.background.ToRgba();
        }
        EXPECT_EQ(group.MainColor, authored) << group.LevelGroupName;
    }
}

TEST_F(CaptionContrastTest, ABackgroundIsDarkenedOnlyWhereNeitherInkReads) {
    // The shipped colours: Medium's orange reads with neither ink and gets a darker shade
    // (white on it is only about 4.2:1); the others keep their own colour.
    for (const auto& group : presets->Difficulties) {
        const Color shown = PackageController::CaptionBackground(group->MainColor);
        if (group->LevelGroupName == "Medium") {
            EXPECT_NE(shown, group->MainColor);
            // TextColorOn takes the authored colour, not the darkened one: ink and background are
            // both derived from MainColor and belong together as a pair.
            EXPECT_EQ(PackageController::TextColorOn(group->MainColor), Color::White());
        } else {
            EXPECT_EQ(shown, group->MainColor) << group->LevelGroupName;
        }
    }
}

}  // namespace
}  // namespace selectiontest
