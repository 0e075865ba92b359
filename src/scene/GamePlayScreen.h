#pragma once

namespace engine {
class SceneObject;
}

// The gameplay screen, built into its panel ("Canvas/GamePlay"):
//
//   Title                          the level's title ("Level 7"), set by GamePlayManager
//   Coins/Coin, Count              right of the title bar
//   Content                        GamePlayManager; a CanvasGroup the pause screen uses
//     PauseButton                  left of the title bar: to Pause
//     PackageRow/PackageBadge/PackageName, PackageRow/Stars/Star<i>
//     MoveText                     "moves/design"
//     BestRow/BestCaption, BestMoveText   shown when the level has a best
//     BoardHolder/BoardFrame/...   the board (BoardBuilder), 690 wide
//     Buttons/RestartButton, HintButton (HintPrice), VideoHintButton (FreeCaption)
//     Messages/Text                GameMessages: a message over the board for a moment
class GamePlayScreen {
public:
    static constexpr float BOARD_TOP = 290;  // from the top of the screen
    static constexpr float BUTTONS_Y = 1050;

    static void Build(engine::SceneObject* panel);
};
