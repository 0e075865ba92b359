#pragma once

namespace engine {
class SceneObject;
}

// The rate card, built into its overlay panel ("Canvas/Rate"): a line of text and five
// star buttons ("Content/Stars/RateStar1" ... "RateStar5") above the card's back button.
class RateScreen {
public:
    static void Build(engine::SceneObject* panel);
};
