#pragma once

namespace engine {
class SceneObject;
}

// The levels screen in the levels panel ("Canvas/Levels"): a header in the current
// package's colour ("Content/Header": icon, translated name, stars gathered) and a
// scrolling grid of five columns ("Content/Viewport/LevelList") of tiles "Level1" ...
// "LevelN". Each tile shows its level's miniature (drawn from the level file), its number
// and its stars, or a lock on the package's second colour. The tiles are made when the
// screen opens (LevelsManager on the grid) and destroyed when it closes.
void BuildLevelsScreen(engine::SceneObject* levelsPanel);
