#pragma once

namespace engine {
class SceneObject;
}

// The settings screen, built into its panel ("Canvas/Settings"): one row a setting down
// the panel's card, each row a button with an icon and a caption.
//
//   Content/SoundToggle, MusicToggle       switches (State "On"/"Off", Switch/Track, Knob*)
//   Content/LanguageButton                 the current language's name: to Languages
//   Content/ConsentToggle                  the stored advert consent: opens the consent card
//   Content/FeedbackButton, FollowButton, PrivacyButton   links out of the game
//   Content/HowToPlayButton                opens the how-to-play card
//   Content/RateButton                     to Rate
class SettingsScreen {
public:
    static constexpr float ROW_HEIGHT = 96;
    static constexpr float ROW_GAP = 10;

    static void Build(engine::SceneObject* panel);
};
