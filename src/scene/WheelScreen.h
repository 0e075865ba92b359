#pragma once

namespace engine {
class SceneObject;
}

// The daily wheel screen, built into its panel ("Canvas/Wheel") after its title bar's
// back button, which is the wheel's close button:
//
//   Content                      DailyWheel
//     Wheel                      the turning picture, with the amounts on it
//       Amount<k>                sector k's amount, turning with the wheel
//     Cap, Pointer               the centre and the pointer at the top (they stay)
//     SpinButton                 only while a spin is due
//     ComeBackText               once the day's spin is used
//     RewardParticles            the coin burst
//   Coins                        the player's coins, counting up with the reward
void BuildWheelScreen(engine::SceneObject* panel);
