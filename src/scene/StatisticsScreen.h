#pragma once

namespace engine {
class SceneObject;
}

// The statistics screen, built into its panel ("Canvas/Statistics"): a column of package
// cards, filled each time the screen opens, and the rank button below it:
//
//   Content/Cards                          StatisticManager
//     StatisticsCard<n>                    StatisticController; tinted with the package
//       Name                               the package's name
//       LevelsCaption, LevelsText<n>       "Completed", "7/50"
//       TimeCaption, TimeText<n>           "Average time", "1:15"
//   Content/RankButton                     opens Rank (back returns here)
void BuildStatisticsScreen(engine::SceneObject* panel);
