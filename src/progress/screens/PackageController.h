#pragma once
#include <cstdint>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

class LevelGroup;

// One card of the packages screen: the package's name, icon and colour, the levels
// completed and the stars gathered out of those available. Tapping an open card makes
// its package current and opens its levels; a locked card is dimmed, shows its lock
// and does nothing.
//
// A package is open when it is the first one, when the package before it is complete
// (every level cleared), or when the player has already cleared a level in it.
//
// A Button on the card's object calls LoadLevel.
class PackageController : public engine::Cloneable<PackageController> {
public:
    static constexpr float LOCKED_ALPHA = 0.55f;

    PackageController() = default;
    PackageController(const PackageController& other);

    engine::Ref<MultiLanguage::MultiLanguageText> _difficultyText;  // the package's name
    engine::Ref<engine::Text> _levelsText;                          // "stars/available"
    engine::Ref<engine::Image> _difficultyImage;                    // background, tinted
    engine::Ref<engine::Image> _emojiImage;                         // icon, hidden unless the package has one
    std::int32_t _index = 0;
    // "Levels: completed/total" in the current language.
    engine::Ref<MultiLanguage::MultiLanguageText> _completedText;
    // Shown on locked cards only, tinted with the package's main colour.
    engine::Ref<engine::Image> _lockImage;
    // Hidden on locked cards (the star count).
    engine::Ref<engine::SceneObject> _starsObject;

    // Fills the card for package `index` of GamePresets::Instance->Difficulties.
    void SetDifficulty(int index);
    // An open card makes its package current (the record's CurrentLevelGroupIndex) and
    // sets Levels; a locked one does nothing.
    void LoadLevel();
    bool Available() const { return _available; }

    // The lock rule above, for package `index` of the game's packages.
    static bool IsPackageAvailable(int index);
    // Captions over a package colour reach at least this contrast ratio.
    static constexpr float MIN_CONTRAST = 4.5f;
    // The caption colour over `background` (shown as CaptionBackground gives it): the
    // dark ink or white, whichever reads better.
    static engine::Color TextColorOn(engine::Color background);
    // `background` itself when ink or white reads on it; otherwise a darker shade of it,
    // just dark enough for white. The authored colour stays as it is.
    static engine::Color CaptionBackground(engine::Color background);
    // A caption drawn in the package colour over a white tile, darkened until it reads.
    static engine::Color TextColorOverWhite(engine::Color packageColor);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowCompleted();

    bool _available = true;
    bool _hooked = false;
    const LevelGroup* _group = nullptr;
};

}  // namespace UITemplate
