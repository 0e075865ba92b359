// Scripts and tests reach the buttons and counters of these screens by name: on each
// screen, with whatever stays visible beneath it, every such name is one node.
#include <map>

#include "GameSceneFixture.h"
#include "engine/ui/Button.h"

namespace scenetest {
namespace {

// The walk counts the names of active nodes and collects the buttons among them, and ExpectUnique
// then requires one node for each button's name and each listed counter. An inactive node ends the
// walk for its whole subtree. Labels and containers are counted too, so one that shares a button's
// name is caught.
void CountVisible(const engine::SceneObject& o, std::map<std::string, int>& names,
                  std::vector<const engine::SceneObject*>& buttons) {
    if (!o.ActiveSelf()) return;
    ++names[o.Name()];
    if (o.GetComponent<engine::Button>()) buttons.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CountVisible(*o.Child(i), names, buttons);
}

class ScreenNamesTest : public GameSceneTest {
protected:
    void ExpectUnique(const std::vector<std::string>& texts) {
        std::map<std::string, int> names;
        std::vector<const engine::SceneObject*> buttons;
        CountVisible(scene->Root(), names, buttons);
        // Without this, an empty tree would pass the loop below unchecked.
        EXPECT_FALSE(buttons.empty());
        for (const engine::SceneObject* b : buttons) EXPECT_EQ(names[b->Name()], 1) << b->Path();
        // Indexing a missing name yields 0, so a counter that is hidden or gone fails just as a
        // doubled one does.
        for (const std::string& t : texts) EXPECT_EQ(names[t], 1) << t;
    }
};

TEST_F(ScreenNamesTest, ButtonsAndCountersAreNamedOncePerScreen) {
    Play(1);
    {
        SCOPED_TRACE("GamePlay");
        ExpectUnique({"MoveText", "Coins"});
    }
    GoTo(State::Pause);
    {
        SCOPED_TRACE("Pause over the board");
        ExpectUnique({"MoveText", "PauseCoins"});
    }
    GoTo(State::GamePlay);
    // These two slides solve level 1, and Settle runs before the names are counted.
    Slide("B", 0, -2);
    Slide("0", 4, 0);
    ASSERT_TRUE(WaitForState(State::LevelClear));
    ASSERT_TRUE(Settle());
    {
        SCOPED_TRACE("LevelClear");
        ExpectUnique({"MovesValue", "BestMovesValue", "LevelText"});
    }
    // Solving level 3 leads to EndGame instead of LevelClear, which brings up the last screen to
    // check.
    Play(3);
    Slide("B", 0, -4);
    Slide("C", 0, -2);
    Slide("0", 5, 0);
    ASSERT_TRUE(WaitForState(State::EndGame));
    ASSERT_TRUE(Settle());
    {
        SCOPED_TRACE("EndGame");
        ExpectUnique({});
    }
}

}  // namespace
}  // namespace scenetest
