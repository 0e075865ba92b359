#pragma once

namespace engine {
class SceneObject;
}

// The rank screen, built into its panel ("Canvas/Rank"): the star level in a ring that
// fills towards the next level, and the best score below it:
//
//   Content/Rank                 RankDisplayer
//     Track, Fill                the ring; Fill's radial fill is the progress
//     RankText                   the star level
//   Content/StarLevelCaption     "Star level"
//   Content/BestScore            HighScoreController
//     BestScoreCaption, BestScoreText
void BuildRankScreen(engine::SceneObject* panel);
