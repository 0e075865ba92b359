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
// its package current and opens its levels; a locked card is dimmed and shows its lock,
// and a tap on it shakes the card and says which package opens it ("Finish Easy to
// open", in place of the levels line).
//
// A package is open when it is the first one, when the package before it is complete
// (every level cleared), or when the player has already cleared a level in it.
//
// A Button on the card's object calls LoadLevel.
class PackageController : public engine::Cloneable<PackageController> {
public:
    static constexpr float LOCKED_ALPHA = 0.55f;
    static constexpr float SHAKE_SECONDS = 0.4f;
    static constexpr float SHAKE_DISTANCE = 14.0f;
    // "Finish {0} to open", {0} the name of the package before.
    static constexpr const char* HOW_TO_OPEN_ID = "Finish Package To Open";
    // The pill under that line: dark enough for white over any package colour.
    static constexpr engine::Color HOW_TO_OPEN_PILL = engine::Color::FromBytes(0x0B, 0x1A, 0x27, 0xD9);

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
    // Everything the card draws, in one child that can move while the card keeps its
    // place in the list (the list lays the card itself out every frame).
    engine::Ref<engine::SceneObject> _face;
    // How to open a locked card, shown once it has been tapped: on its own pill beside
    // the face, so that it is not dimmed with it, and shaken with it.
    engine::Ref<MultiLanguage::MultiLanguageText> _howToOpenText;
    engine::Ref<engine::Image> _howToOpenBack;
    // The colour under the list: a locked card's colour goes LOCKED_ALPHA of the way from
    // it to the package's, as if seen through, while its name and levels line keep an
    // ink that reads on that colour.
    engine::Color _listColor = engine::Color::FromBytes(0x24, 0x49, 0x6A);

    // The colour of a locked card of a package of `mainColor` over `listColor`.
    static engine::Color LockedColor(engine::Color listColor, engine::Color mainColor);

    // Fills the card for package `index` of GamePresets::Instance->Difficulties.
    void SetDifficulty(int index);
    // An open card makes its package current (the record's CurrentLevelGroupIndex) and
    // sets Levels; a locked one shakes and shows how to open it.
    void LoadLevel();
    bool Available() const { return _available; }
    bool ShowsHowToOpen() const { return _showHowToOpen; }
    bool Shaking() const;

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
    void Refuse();
    // The pill with the line, or the line alone.
    engine::SceneObject* HowToOpen() const;

    bool _available = true;
    bool _showHowToOpen = false;
    bool _hooked = false;
    const LevelGroup* _group = nullptr;
};

}  // namespace UITemplate
