/*
 * Fills one package card from its LevelGroup and answers taps on it. SetDifficulty stores the
 * index, the group and whether the package is open; ShowCompleted, LoadLevel and Refuse then work
 * from that stored state, so it has to come first. ShowCompleted writes the translated lines and
 * runs again whenever the language changes while the card is enabled. The static colour helpers
 * build on one another, so that background and ink are picked against the same contrast limit.
 */
#include "progress/screens/PackageController.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "localisation/CaptionFormat.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"

namespace UITemplate {
namespace {

const std::vector<std::shared_ptr<LevelGroup>>* Packages() {
    return GamePresets::Instance ? &GamePresets::Instance->Difficulties : nullptr;
}

// Null for an index outside the list, so callers may pass `index - 1` without a check of their
// own. The list's shared_ptr owns the group; the pointer returned here, which a card keeps as
// `_group`, does not prolong its life.
const LevelGroup* PackageAt(int index) {
    const auto* packages = Packages();
    if (!packages || index < 0 || static_cast<std::size_t>(index) >= packages->size()) return nullptr;
    return (*packages)[static_cast<std::size_t>(index)].get();
}

// "{0}" and "{1}" of a translated caption filled in; without a translation, "{0}/{1}".
std::string FormatCaption(const std::string& id, int first, int second) {
    return MultiLanguage::CaptionFormat::Format(id, {std::to_string(first), std::to_string(second)},
                                                "{0}/{1}");
}

// TextColorOn and CaptionBackground must measure this same ink: a background left unchanged for
// one ink would not be sure to carry another.
constexpr engine::Color DarkInk() {
    return engine::Color::FromBytes(0x17, 0x32, 0x4A);
}

}  // namespace

// The copy keeps the authored references; hooks and the filled-in state start afresh.
PackageController::PackageController(const PackageController& other)
    : engine::Cloneable<PackageController>(other),
      _difficultyText(other._difficultyText),
      _levelsText(other._levelsText),
      _difficultyImage(other._difficultyImage),
      _emojiImage(other._emojiImage),
      _index(other._index),
      _completedText(other._completedText),
      _lockImage(other._lockImage),
      _starsObject(other._starsObject),
      _face(other._face),
      _howToOpenText(other._howToOpenText),
      _howToOpenBack(other._howToOpenBack),
      _listColor(other._listColor) {}

bool PackageController::IsPackageAvailable(int index) {
    const LevelGroup* group = PackageAt(index);
    if (!group) return false;
    // With 49 of 50 levels cleared in the package before and none in this one, the card is locked;
    // the 50th opens it. A level already cleared here keeps it open whatever the package before
    // says.
    if (index == 0 || group->CompletedLevel() > 0) return true;
    const LevelGroup* previous = PackageAt(index - 1);
    return previous && previous->CompletedLevel() >= previous->TotalLevel;
}

// Contrast is measured on the adjusted background, not on the one passed in, so the caller must
// also draw CaptionBackground's colour. A tie goes to white.
engine::Color PackageController::TextColorOn(engine::Color background) {
    const engine::Color ink = DarkInk();
    const engine::Color shown = CaptionBackground(background);
    return engine::Color::ContrastRatio(ink, shown) >
                   engine::Color::ContrastRatio(engine::Color::White(), shown)
               ? ink
               : engine::Color::White();
}

// The ink is tried first, so a colour light enough for it comes back untouched; any other is
// handed to DarkenedFor with white as the caption.
engine::Color PackageController::CaptionBackground(engine::Color background) {
    if (engine::Color::ContrastRatio(DarkInk(), background) >= MIN_CONTRAST) return background;
    return background.DarkenedFor(engine::Color::White(), MIN_CONTRAST);
}

engine::Color PackageController::TextColorOverWhite(engine::Color packageColor) {
    return packageColor.DarkenedFor(engine::Color::White(), MIN_CONTRAST);
}

// A list channel of 36 and an adjusted package channel of 200 mix to 36 + 0.55 * 164, about 126.
// The mix can lose the contrast its parts had, hence the second CaptionBackground around it.
engine::Color PackageController::LockedColor(engine::Color listColor, engine::Color mainColor) {
    return CaptionBackground(engine::Color::Lerp(listColor, CaptionBackground(mainColor), LOCKED_ALPHA));
}

void PackageController::SetDifficulty(int index) {
    const LevelGroup* group = PackageAt(index);
    // An unknown index leaves the card's earlier looks and state as they were.
    if (!group) {
        engine::Log::Info("Package card " + std::to_string(index) + " has no package");
        return;
    }
    _index = index;
    _group = group;
    _available = IsPackageAvailable(index);
    // A locked card is dimmed by its colours, not by fading it: faded, its name would
    // fade into the card (about 1.7:1 on Easy's blue).
    const engine::Color shown =
        _available ? CaptionBackground(group->MainColor) : LockedColor(_listColor, group->MainColor);
    const engine::Color ink = TextColorOn(shown);

    if (_difficultyText) {
        _difficultyText->SetTranslateId(group->LevelGroupName);
        _difficultyText->color = ink;
    }
    if (_levelsText) {
        // Each level counts for three stars: 12 stars in a package of 50 levels read "12/150".
        _levelsText->SetText(std::to_string(group->GetAllNumStarInWorld()) + "/" +
                             std::to_string(group->TotalLevel * 3));
        _levelsText->color = ink;
    }
    if (_difficultyImage) _difficultyImage->color = shown;
    if (_emojiImage && !group->Emoji.empty()) {
        // The icon's object is switched on only once its picture has loaded.
        if (auto sprite = engine::Sprite::Load(group->Emoji)) {
            _emojiImage->Object().SetActive(true);
            _emojiImage->sprite = std::move(sprite);
        }
    }
    if (_completedText) _completedText->color = ink;
    if (_howToOpenText) {
        // Over the locked card's colour (only locked cards show it), on its pill.
        engine::Color behind = LockedColor(_listColor, group->MainColor);
        // Works out the colour really seen behind the line. The pill's alpha, 0xD9 or about 0.85,
        // serves as the mixing factor, so the pill colour goes in opaque; otherwise its
        // transparency would count twice.
        if (_howToOpenBack) {
            _howToOpenBack->color = HOW_TO_OPEN_PILL;
            engine::Color opaque = HOW_TO_OPEN_PILL;
            opaque.a = 1;
            behind = engine::Color::Lerp(behind, opaque, HOW_TO_OPEN_PILL.a);
        }
        _howToOpenText->color = TextColorOn(behind);
    }
    // Cleared before ShowCompleted, which reads it, so a card filled again starts with its levels
    // line even if it was tapped before.
    _showHowToOpen = false;
    ShowCompleted();

    if (_lockImage) {
        _lockImage->Object().SetActive(!_available);
        _lockImage->color = ink;
    }
    if (_starsObject) _starsObject->SetActive(_available);
    if (_emojiImage) _emojiImage->color = engine::Color::White().WithAlpha(_available ? 1.0f : LOCKED_ALPHA);
}

// `_showHowToOpen` picks which of the two lines is active, so they trade places. Does nothing
// until the card has a group, as a language change may arrive before that.
void PackageController::ShowCompleted() {
    if (!_group) return;
    if (_completedText) {
        _completedText->Object().SetActive(!_showHowToOpen);
        _completedText->SetText(
            FormatCaption("Levels Progress", _group->CompletedLevel(), _group->TotalLevel));
    }
    if (!_howToOpenText) return;
    // HowToOpen cannot be null here, since `_howToOpenText` was checked just above.
    HowToOpen()->SetActive(_showHowToOpen);
    // The first package has none before it, so its how-to-open text is left alone.
    const LevelGroup* before = PackageAt(_index - 1);
    if (!_showHowToOpen || !before) return;
    std::string name;
    // Without a translation the name's id itself is shown.
    if (!MultiLanguage::MultiLanguageManager::GetTranslateString(before->LevelGroupName, name))
        name = before->LevelGroupName;
    _howToOpenText->SetText(
        MultiLanguage::CaptionFormat::Format(HOW_TO_OPEN_ID, {name}, "Finish {0} to open"));
}

void PackageController::LoadLevel() {
    if (!_available) {
        Refuse();
        return;
    }
    // Set before the state changes, so that whatever opens on Levels already finds this package
    // current.
    Scores::Instance().CurrentLevelGroupIndex = _index;
    GameManager::SetGameState(GameState::Levels);
}

// The line stays up after the shake, until SetDifficulty fills the card again. On an inactive card
// only the text changes.
void PackageController::Refuse() {
    _showHowToOpen = true;
    ShowCompleted();
    if (!IsActiveAndEnabled()) return;
    for (engine::SceneObject* part : {_face.Get(), HowToOpen()}) {
        if (!part) continue;
        // A shake under way first jumps back to rest, so the card never drifts.
        engine::Tween::Kill(*part, true);
        // Unscaled, so the shake also runs while game time is stopped.
        engine::Tween::ShakeX(*part, SHAKE_DISTANCE, SHAKE_SECONDS).SetUnscaled();
    }
}

engine::SceneObject* PackageController::HowToOpen() const {
    if (_howToOpenBack) return &_howToOpenBack->Object();
    return _howToOpenText ? &_howToOpenText->Object() : nullptr;
}

// Counts any tween on the face, not shakes alone.
bool PackageController::Shaking() const {
    return _face && engine::Tween::Count(*_face) > 0;
}

void PackageController::Awake() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick.Add<&PackageController::LoadLevel>(this);
        // Lets OnDestroy take back only a listener that was really added.
        _hooked = true;
    }
}

void PackageController::OnEnable() {
    // The event outlives the card, so each Add here needs its Remove in OnDisable.
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Add<&PackageController::ShowCompleted>(this);
}

void PackageController::OnDisable() {
    MultiLanguage::MultiLanguageManager::OnLanguageChange.Remove<&PackageController::ShowCompleted>(this);
}

void PackageController::OnDestroy() {
    if (!_hooked) return;
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Remove<&PackageController::LoadLevel>(this);
    _hooked = false;
}

}  // namespace UITemplate
