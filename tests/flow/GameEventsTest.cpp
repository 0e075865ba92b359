/*
 * Checks that raising one of the game's signals reaches the listeners of that signal alone, and
 * that listeners run in the order they subscribed. The events are static and outlive a test, while
 * the listeners write to local logs, so both tests remove what they added before they return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameEvents.h"

using UITemplate::GameEvents;

namespace {

struct Signal {
    const char* name;
    engine::Event<>* event;
    void (*raise)();
};
const Signal SIGNALS[] = {
    {"Continue", &GameEvents::OnContinueAction, &GameEvents::ContinueAction},
    {"Restart", &GameEvents::OnRestartAction, &GameEvents::RestartAction},
    {"Skip", &GameEvents::OnSkipAction, &GameEvents::SkipAction},
    {"NextLevel", &GameEvents::OnNextLevelAction, &GameEvents::NextLevel},
    {"Hint", &GameEvents::OnHintAction, &GameEvents::HintAction},
};

TEST(GameEvents, EachRaiseReachesOnlyItsOwnSignal) {
    std::vector<std::string> heard;
    // The address of the table row is the listener's key, and the table is static, so the later
    // loop can remove the same listeners by the same addresses.
    for (const Signal& s : SIGNALS) s.event->Add(&s, [&heard, name = s.name] { heard.emplace_back(name); });
    for (const Signal& s : SIGNALS) {
        heard.clear();
        s.raise();
        EXPECT_EQ(heard, std::vector<std::string>{s.name});
    }
    for (const Signal& s : SIGNALS) s.event->Remove(&s);
    heard.clear();
    for (const Signal& s : SIGNALS) s.raise();  // nobody listens: nothing happens
    EXPECT_TRUE(heard.empty());
}

// Two listeners in the order they subscribed, one of them twice.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnRestart() { log->push_back(name); }
};

TEST(GameEvents, RestartRunsListenersInSubscriptionOrder) {
    std::vector<std::string> log;
    Listener board{&log, "board"}, controller{&log, "controller"};
    GameEvents::OnRestartAction.Add<&Listener::OnRestart>(&board);
    GameEvents::OnRestartAction.Add<&Listener::OnRestart>(&controller);
    GameEvents::OnRestartAction.Add<&Listener::OnRestart>(&board);
    GameEvents::RestartAction();
    EXPECT_EQ(log, (std::vector<std::string>{"board", "controller", "board"}));

    log.clear();
    // One call removes one subscription, and the latest goes first: board, controller, board
    // becomes board, controller. Dropping the earliest would leave controller, board.
    GameEvents::OnRestartAction.Remove<&Listener::OnRestart>(&board);
    GameEvents::RestartAction();
    EXPECT_EQ(log, (std::vector<std::string>{"board", "controller"}));
    // Board subscribed twice, so it takes a second removal to bring the count to zero.
    GameEvents::OnRestartAction.Remove<&Listener::OnRestart>(&board);
    GameEvents::OnRestartAction.Remove<&Listener::OnRestart>(&controller);
    EXPECT_EQ(GameEvents::OnRestartAction.Count(), 0u);
}

}  // namespace
