#pragma once

namespace engine {
class SceneObject;
}

// The home screen in the home panel ("Canvas/Home"): the game's name large in the title
// bar, room for the mascot ("Content/Mascot"), the start buttons as wide pills
// ("Content/StartButtons/ContinueButton" to the current package's levels, shown only
// with a game to continue, and "Content/StartButtons/NewGameButton" to the packages) and
// a row of round buttons along the bottom ("Content/BottomButtons/SettingsButton",
// "StatisticsButton", "LeaderBoardsButton", "WheelButton").
void BuildHomeScreen(engine::SceneObject* homePanel);
