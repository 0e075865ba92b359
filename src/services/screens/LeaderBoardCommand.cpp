/*
 * Parses the arguments of a script check and compares them with the leaderboard found in the live
 * scene. Make turns bad input into a usage message and no command. Step looks once, without
 * waiting for rows to arrive, and reports a missing board or a mismatch through runner.Fail. It
 * judges by scene objects, not by score data, so it depends on the colour that LeaderboardElement
 * gives the player's rows.
 */
#include "services/screens/LeaderBoardCommand.h"

#include <charconv>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "localisation/ColorsPreset.h"
#include "services/screens/LeaderBoardManager.h"
#include "services/screens/LeaderboardElement.h"

void LeaderBoardCommand::Register(engine::ScriptRunner& runner) {
    runner.RegisterCommand(NAME, &LeaderBoardCommand::Make);
}

std::unique_ptr<engine::ScriptRunner::Command> LeaderBoardCommand::Make(const std::vector<std::string>& args,
                                                                        std::string& error) {
    // A negative count stands for every bad case: wrong number of arguments, unreadable number or
    // a negative one. The test below checks it first, which also keeps args[2] from being read
    // when there are fewer arguments.
    int rows = -1;
    if (args.size() == 3) {
        const std::string& r = args[0];
        const auto [end, ec] = std::from_chars(r.data(), r.data() + r.size(), rows);
        // The end check refuses trailing characters: "10x" parses as 10 but stops at the x, so it
        // is rejected.
        if (ec != std::errc{} || end != r.data() + r.size()) rows = -1;
    }
    if (rows < 0 || (args[2] != "block" && args[2] != "noblock")) {
        error =
            "expect-leaderboard needs ROWS MINE BLOCK: a row count, the player's row numbers "
            "(1,2 or none) and block or noblock";
        return nullptr;
    }
    // "none" becomes the empty string, which is what Step collects when no row is yellow. Other
    // values are compared as text, so they must be ascending and without spaces, as in "1,2".
    return std::make_unique<LeaderBoardCommand>(rows, args[1] == "none" ? "" : args[1], args[2] == "block");
}

bool LeaderBoardCommand::Step(engine::ScriptRunner& runner) {
    std::vector<UITemplate::LeaderBoardManager*> boards;
    runner.GetScene().Root().GetComponentsInChildren(boards);
    UITemplate::LeaderBoardManager* board = nullptr;
    // If several boards are active, the last one found is checked.
    for (auto* b : boards)
        if (b->IsActiveAndEnabled()) board = b;
    const engine::SceneObject* list = board ? board->_contentTransform.Get() : nullptr;
    if (!list) {
        runner.Fail("expect-leaderboard: no leaderboard on screen");
        return true;
    }
    const engine::Color yellow = MultiLanguage::ColorsPreset::GetColorByNameShade(
        MultiLanguage::ColorName::Yellow, MultiLanguage::ColorShade::Normal);
    int rows = 0;
    std::string mine;
    for (std::size_t i = 0; i < list->ChildCount(); ++i) {
        const engine::SceneObject* child = list->Child(i);
        const auto* row = child->GetComponent<UITemplate::LeaderboardElement>();
        // Rows of an earlier showing can still be children while their destruction is pending;
        // counting them would inflate the result.
        if (!row || child->DestroyPending() || !child->ActiveSelf()) continue;
        ++rows;
        // Exact equality works because the row took its colour from the same palette entry. The
        // number collected is the row's position, not its rank: a yellow third row gives "3"
        // whatever rank it shows.
        if (row->_number && row->_number->color == yellow) {
            if (!mine.empty()) mine += ',';
            mine += std::to_string(rows);
        }
    }
    const bool block = board->_yourScoreTransform && board->_yourScoreTransform->ActiveSelf();
    if (rows != rows_ || mine != mine_ || block != block_) {
        const auto describe = [](int r, const std::string& m, bool b) {
            return std::to_string(r) + " rows, mine " + (m.empty() ? "none" : m) + ", " +
                   (b ? "block" : "noblock");
        };
        runner.Fail("expect-leaderboard: expected " + describe(rows_, mine_, block_) + ": found " +
                    describe(rows, mine, block));
    }
    return true;
}
