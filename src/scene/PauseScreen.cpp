/*
 * Builds the pause card and keeps the board's panel standing under it while it is up. Build() lays
 * out the card's buttons, wires them to a PauseManager on the card and puts this component on the
 * panels' common parent. After that two paths drive it: the state event stops the board's animator
 * when the game goes from GamePlay to Pause, and LateUpdate() compares the pause panel's real
 * visibility with holding_ and calls Hold() on each change. The animator comes back in
 * LateUpdate(), once the hold is over and state changes are no longer blocked.
 */
#include "scene/PauseScreen.h"

#include <vector>

#include "audio/PlaySoundButton.h"
#include "audio/SoundManager.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/PauseManager.h"
#include "localisation/MultiLanguageText.h"
#include "puzzle/BoardKeyboard.h"
#include "scene/SceneKit.h"
#include "services/Utilities.h"

using namespace SceneKit;
using engine::SceneObject;
using UITemplate::GameManager;
using State = UITemplate::GameState;

namespace {

constexpr float CARD_HEIGHT = 785;

// Rows are 145 apart, centred from 210 below the card's top. Row 3 is centred at -645 and, at 128
// high, ends at -709, which leaves 76 free in a card of CARD_HEIGHT 785. A fifth row needs a
// taller card.
SceneObject* CardButton(SceneObject* card, const std::string& name, const std::string& captionId,
                        engine::Color tint, int row) {
    SceneObject* button =
        PillButton(card, name, captionId, tint, {0.5f, 1}, {0, -210.0f - 145.0f * static_cast<float>(row)});
    button->AddComponent<UITemplate::PlaySoundButton>();
    return button;
}

// Adds the group on first use and finds it again later, so taking and releasing a hold act on the
// same one. Null when the panel has no Content.
engine::CanvasGroup* ContentGroup(SceneObject* gamePanel) {
    SceneObject* content = gamePanel->Find("Content");
    if (!content) return nullptr;
    auto* group = content->GetComponent<engine::CanvasGroup>();
    return group ? group : content->AddComponent<engine::CanvasGroup>();
}

}  // namespace

PauseScreen::PauseScreen() {
    WantsLateUpdate();
}

// Returns null before changing anything when a panel, the card or the parent is missing. The order
// of the tests counts: a null pausePanel gives a null card, so Parent() is not reached through it.
PauseScreen* PauseScreen::Build(SceneObject* pausePanel, SceneObject* gamePanel) {
    SceneObject* card = pausePanel ? pausePanel->Find("Content") : nullptr;
    if (!card || !gamePanel || !pausePanel->Parent()) return nullptr;
    card->Rect().SetSizeDelta({600, CARD_HEIGHT});
    if (SceneObject* title = card->Find("Title")) {
        title->Rect().SetAnchoredPosition({0, -80});
        if (auto* text = title->GetComponent<engine::Text>()) FitOneLine(text, 56, 28);
    }

    auto* manager = card->AddComponent<UITemplate::PauseManager>();
    SceneObject* resume = CardButton(card, "ContinueButton", "Resume", PaletteColor(ColorName::Green), 0);
    resume->GetComponent<engine::Button>()->onClick.Add<&UITemplate::PauseManager::Continue>(manager);
    // The pill already has a Button, which AddStateButton reuses, so Continue and the state change
    // hang on the same click.
    AddStateButton(resume, State::GamePlay, false);

    SceneObject* restart =
        CardButton(card, "PauseRestartButton", "Restart", PaletteColor(ColorName::Blue), 1);
    restart->GetComponent<engine::Button>()->onClick.Add<&UITemplate::PauseManager::Restart>(manager);
    AddStateButton(restart, State::GamePlay, false);

    // Skip: the board takes the coins and opens the next level itself.
    SceneObject* skip = CardButton(card, "SkipButton", UITemplate::PauseManager::SKIP_CAPTION,
                                   PaletteColor(ColorName::Yellow), 2);
    skip->GetComponent<engine::Button>()->onClick.Add<&UITemplate::PauseManager::Skip>(manager);
    skip->GetComponent<engine::Button>()->onRefused.Add<&UITemplate::PauseManager::SkipRefused>(manager);
    manager->_skipButton = skip;
    if (SceneObject* caption = skip->Find("Caption")) {
        manager->_skipCaption = caption->GetComponent<MultiLanguage::MultiLanguageText>();
        // Left of the price, a gap before its coin (96 right of the middle).
        caption->Rect().SetSizeDelta({276, caption->Rect().sizeDelta().y});
        // From the pill's middle the caption now spans -190 to 86, and the coin starts at 96, so
        // 10 units stay clear between them.
        caption->Rect().SetAnchoredPosition({-52, caption->Rect().anchoredPosition().y});
    }
    SceneObject* price = Place(skip, "SkipPrice", {1, 0.5f}, {96, 44}, {-28 - 48, 8});
    AddIcon(price, "Coin", "Sprites/Items/coin", {36, 36}, {18, 0}, White(), {0, 0.5f});
    auto* amount = AddLabel(Place(price, "Amount", {1, 0.5f}, {56, 40}, {0, 0}, {1, 0.5f}), "30", 30, Ink());
    amount->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(amount, 30, 16);
    manager->_skipPrice = amount;
    manager->NumCoinForSkipGame = UITemplate::Utilities::AppInfo().NumCoinForSkipGame;

    AddStateButton(CardButton(card, "HomeButton", "Home", PaletteColor(ColorName::Gray), 3), State::Home,
                   false);

    // Over the board's own count, which the backdrop dims: the skip's price is in coins.
    TitleCoins(pausePanel, "PauseCoins");

    // Drawn above the board it dims.
    if (pausePanel->SiblingIndex() < gamePanel->SiblingIndex())
        pausePanel->SetSiblingIndex(gamePanel->SiblingIndex());

    // It sits on the parent because it has to keep running while the pause panel is inactive: that
    // is how LateUpdate() sees the panel go down. The panels are set after AddComponent, so
    // Awake() must not count on them.
    auto* screen = pausePanel->Parent()->AddComponent<PauseScreen>();
    screen->_pausePanel = pausePanel;
    screen->_gamePanel = gamePanel;
    screen->_openSound = engine::AudioClip::Load("Sounds/PopupOpen");
    return screen;
}

void PauseScreen::Awake() {
    GameManager::OnGameStateChanged.Add<&PauseScreen::OnGameStateChanged>(this);
    subscribed_ = true;
}

void PauseScreen::OnDestroy() {
    // The event is static and outlives this component; a handler left in it would be called on a
    // destroyed object.
    if (subscribed_) GameManager::OnGameStateChanged.Remove<&PauseScreen::OnGameStateChanged>(this);
    subscribed_ = false;
}

// Stops the animator and nothing more, as the pause panel may not be up yet. A pause entered from
// another state passes by here, and Hold() stops the animator instead.
void PauseScreen::OnGameStateChanged(State lastState, State newState) {
    // Runs after the screen switcher has asked the board's panel to hide: with its
    // animator stopped it is put away at once, and shown again under the pause panel.
    if (lastState == State::GamePlay && newState == State::Pause) SetAnimatorEnabled(false);
}

void PauseScreen::LateUpdate() {
    if (!_pausePanel || !_gamePanel) return;
    const bool pauseUp = _pausePanel->ActiveInHierarchy();
    // Acts on changes alone, so the opening sound plays once per opening and not every frame.
    if (pauseUp != holding_) Hold(pauseUp);
    // Back on the board (or elsewhere) once the swap is over: the panel animates again.
    // Earlier, turning it on would clear the trigger the switcher waits for.
    if (animatorStopped_ && !holding_ && !GameManager::GetBlockChangeGameState()) SetAnimatorEnabled(true);
}

// Takes or releases the hold. Both ways end in the same steps below, so whatever a hold switches
// off, its release switches on again.
void PauseScreen::Hold(bool hold) {
    holding_ = hold;
    if (hold) {
        if (_openSound) UITemplate::SoundManager::Play(_openSound, 1.0f, false);
        SetAnimatorEnabled(false);
        engine::RectTransform& rect = _gamePanel->Rect();
        // A stopped animator can leave the panel partway through a move or a fade, so position,
        // scale and alpha are put back to their resting values by hand.
        rect.SetAnchoredPosition({0, 0});
        rect.SetLocalScale({1, 1});
        if (auto* group = _gamePanel->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
        _gamePanel->SetActive(true);
    } else if (GameManager::GetGameState() != State::GamePlay) {
        // Leaving for Home, say, puts the board away too; when the state is GamePlay the panel
        // stays active and is just released.
        _gamePanel->SetActive(false);
    }
    if (engine::CanvasGroup* content = ContentGroup(_gamePanel)) {
        content->blocksRaycasts = !hold;
        content->interactable = !hold;
    }
    std::vector<BoardKeyboard*> keyboards;
    // On a release the panel may have been made inactive just above, yet its keyboards must still
    // be enabled again, or the next game would take no keys.
    _gamePanel->GetComponentsInChildren(keyboards, true);
    for (BoardKeyboard* keyboard : keyboards) keyboard->SetEnabled(!hold);
}

// The flag follows the request even when the panel has no animator, so LateUpdate() clears it once
// and stops asking.
void PauseScreen::SetAnimatorEnabled(bool enabled) {
    if (auto* animator = _gamePanel ? _gamePanel->GetComponent<engine::Animator>() : nullptr)
        animator->SetEnabled(enabled);
    animatorStopped_ = !enabled;
}
