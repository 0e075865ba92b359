#pragma once

namespace engine {
class SceneObject;
}

// The leaderboard screens, each built into its panel:
// - the list ("Canvas/LeaderBoards"): Top10Button, then LeaderBoardButton1 ... one per
//   package in its colour, made when the screen opens;
// - one leaderboard ("Canvas/LeaderBoard"): its title names the board; rows Highscore1 ...
//   with the texts Number, Nickname and Score and the Cup of rank 1, then a Line and the
//   YourScore block (YouOnPlaceText, YourRankText) when the player is below the top 10;
// - the connect prompt ("Canvas/GamePlatformMessage"): Message, ConnectButton and
//   DeclineButton (which also closes it).
class LeaderBoardScreens {
public:
    static void BuildList(engine::SceneObject* panel);
    static void BuildBoard(engine::SceneObject* panel);
    static void BuildPrompt(engine::SceneObject* panel);
};
