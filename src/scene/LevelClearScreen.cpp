#include "scene/LevelClearScreen.h"

#include <memory>
#include <string>

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeGroup.h"
#include "flow/Compliment.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/LevelClearManager.h"
#include "scene/SceneKit.h"
#include "shared/GameState.h"

using namespace SceneKit;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 CARD_SIZE{600, 760};
// The rows of numbers: the boxes drawn on the card's picture, and what sits in them.
constexpr float ROW_WIDTH = 480, ROW_PADDING = 36, ROW_GAP = 18, VALUE_WIDTH = 140;

// A point of the card `y` units below its top edge, `x` from its middle.
Vec2 OnCard(float x, float y) {
    // The sign flips because positions grow upwards from the top anchor. OnCard(0, 52) gives {0,
    // -52}, inside the card, while OnCard(0, -44) gives {0, 44}, above it.
    return {x, -y};
}

// Hidden and clear until "show"; then the star pops: it grows past its size and settles
// while it fades in.
std::shared_ptr<const AnimationClip> IdleClip() {
    // The curves address the child "Full" by name, so renaming that child in StarSlot would leave
    // both clips without a target.
    auto clip = std::make_shared<AnimationClip>("idle");
    clip->SetCurve("Full", AnimProperty::Active, AnimationCurve::Constant(0, 0.1f, 0));
    clip->SetCurve("Full", AnimProperty::ColorA, AnimationCurve::Constant(0, 0.1f, 0));
    return clip;
}

// Each key is time, value, slope in, slope out. Opacity reaches 1 at 0.12 s, before the scale
// peaks at 1.2 at 0.18 s and comes to rest at 1.0 at 0.32 s. The steep first slopes make the star
// burst out, and the flat later ones let it land softly. Active is held at 1 for the whole 0.32 s,
// undoing the idle clip.
std::shared_ptr<const AnimationClip> PopClip() {
    auto clip = std::make_shared<AnimationClip>("show");
    clip->SetCurve("Full", AnimProperty::Active, AnimationCurve::Constant(0, 0.32f, 1));
    clip->SetCurve("Full", AnimProperty::ColorA, AnimationCurve{{0, 0, 0, 12}, {0.12f, 1, 0, 0}});
    const AnimationCurve pop{{0, 0.3f, 0, 7.5f}, {0.18f, 1.2f, 0, 0}, {0.32f, 1.0f, 0, 0}};
    clip->SetCurve("Full", AnimProperty::ScaleX, pop);
    clip->SetCurve("Full", AnimProperty::ScaleY, pop);
    return clip;
}

// Returns the full star's image, not the slot. The animator sits on the slot because "Full" is
// inactive while idle, and an animator on an inactive object could not bring it back.
engine::Image* StarSlot(SceneObject* stars, int index, Vec2 at, float size) {
    SceneObject* slot = Place(stars, "Star" + std::to_string(index + 1), {0.5f, 0.5f}, {size, size}, at);
    AddImage(slot, "Sprites/Items/star_empty", White())->raycastTarget = false;
    engine::Image* full = AddIcon(slot, "Full", "Sprites/Items/star_full", {size, size}, {}, White());
    auto* animator = slot->AddComponent<engine::Animator>();
    animator->AddState("idle", IdleClip());
    animator->AddState("show", PopClip());
    // The trigger and the state share the name "show". Coming from any state, the transition
    // doesn't depend on the slot being in "idle" when the trigger arrives.
    animator->AddAnyStateTransition("show", "show");
    return full;
}

// A row of the card: its caption at the left, its number right-aligned at the right, so
// the numbers of all rows end on one edge (ROW_PADDING in from the row's right end).
engine::Text* NumberRow(SceneObject* card, const std::string& name, const std::string& captionId, float y,
                        engine::Color color) {
    SceneObject* row = Place(card, name + "Row", {0.5f, 1}, {ROW_WIDTH, 80}, OnCard(0, y));
    const float captionWidth = ROW_WIDTH - 2 * ROW_PADDING - VALUE_WIDTH - ROW_GAP;
    auto* caption =
        AddText(Place(row, name + "Caption", {0, 0.5f}, {captionWidth, 60}, {ROW_PADDING, 0}, {0, 0.5f}),
                captionId, 38, color, true);
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(caption, 38, 22);
    auto* value =
        AddLabel(Place(row, name + "Value", {1, 0.5f}, {VALUE_WIDTH, 60}, {-ROW_PADDING, 0}, {1, 0.5f}), "0",
                 38, color);
    value->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(value, 38, 22);
    return value;
}

}  // namespace

void LevelClearScreen::Build(SceneObject* panel) {
    SceneObject* content = panel->Find("Content");
    if (!content) return;
    // The card carries the title on its ribbon, over the screen's background.
    if (SceneObject* title = panel->Find("Title")) title->SetActive(false);
    if (auto* back = content->GetComponent<engine::Image>()) back->SetEnabled(false);

    SceneObject* card = Place(content, "Card", {0.5f, 0.5f}, CARD_SIZE, {0, 10});
    AddImage(card, "Sprites/Cards/card_levelclear", White())->raycastTarget = false;
    card->AddComponent<LevelClearScreen>();
    auto* manager = card->AddComponent<UITemplate::LevelClearManager>();

    FitOneLine(AddText(Place(card, "Heading", {0.5f, 1}, {460, 84}, OnCard(0, 52)), "Level Complete", 52,
                       White(), true, "Heading"),
               52, 26);

    SceneObject* stars = Place(card, "Stars", {0.5f, 1}, {480, 200}, OnCard(0, 250));
    manager->_stars.push_back(StarSlot(stars, 0, {-150, -14}, 104));
    manager->_stars.push_back(StarSlot(stars, 1, {0, 6}, 128));
    manager->_stars.push_back(StarSlot(stars, 2, {150, -14}, 104));

    manager->_moveText = NumberRow(card, "Moves", "Moves", 426, White());
    manager->_bestMoveText = NumberRow(card, "BestMoves", "Best", 526, Secondary());
    // The rows' captions at one size, as their numbers are.
    auto* sizes = card->AddComponent<engine::TextSizeGroup>();
    for (const char* caption : {"MovesRow/MovesCaption", "BestMovesRow/BestMovesCaption"})
        if (SceneObject* o = card->Find(caption)) sizes->Add(o->GetComponent<engine::Text>());

    // Above the ribbon and below the card, so the card's own boxes stay as drawn.
    manager->_levelText =
        AddLabel(Place(card, "LevelText", {0.5f, 1}, {520, 64}, OnCard(0, -44)), "", 44, White());
    FitOneLine(manager->_levelText, 44, 24);
    manager->_optimumText =
        AddLabel(Place(card, "OptimumText", {0.5f, 1}, {560, 56}, OnCard(0, CARD_SIZE.y + 44)), "", 32,
                 Secondary(), "Label");
    FitOneLine(manager->_optimumText, 32, 18);
    manager->_optimumText->Object().SetActive(false);
    BuildCompliment(card);

    SceneObject* replay = RoundButton(card, "ReplayButton", "Sprites/Icons/icon_replay",
                                      PaletteColor(ColorName::Blue), {0.5f, 1}, OnCard(-100, 655));
    replay->AddComponent<UITemplate::PlaySoundButton>();
    replay->GetComponent<engine::Button>()->onClick.Add<&UITemplate::LevelClearManager::Restart>(manager);
    AddStateButton(replay, UITemplate::GameState::GamePlay, false);

    SceneObject* next = RoundButton(card, "NextButton", "Sprites/Icons/icon_next",
                                    PaletteColor(ColorName::Green), {0.5f, 1}, OnCard(100, 655));
    next->AddComponent<UITemplate::PlaySoundButton>();
    next->GetComponent<engine::Button>()->onClick.Add<&UITemplate::LevelClearManager::NextLevel>(manager);
    manager->_nextButton = next;
}

// The holder's centre is 112 units under the card and its box is 80 high, so it starts 72 below
// the edge, just where the 56-high optimum text centred at 44 ends. Making either box taller would
// let them overlap.
void LevelClearScreen::BuildCompliment(SceneObject* card) {
    // A word of praise under the card once the stars are in: the reveal calls it up.
    SceneObject* holder = Place(card, "Compliment", {0.5f, 1}, {600, 80}, OnCard(0, CARD_SIZE.y + 112));
    auto* compliment = holder->AddComponent<UITemplate::Compliment>();
    auto* word = AddText(Place(holder, "Word", {0.5f, 0.5f}, {600, 80}), "None", 56,
                         PaletteColor(ColorName::Green), true, "Heading");
    FitOneLine(word, 56, 28);
    compliment->_text = word;

    // Three steps after the first star's delay: with stars one step apart, the third starts at two
    // steps, and the word follows one step later. Taking the manager's constants keeps the word in
    // time when the star delays change.
    constexpr float AT =
        UITemplate::LevelClearManager::FIRST_STAR_DELAY + 3 * UITemplate::LevelClearManager::STAR_DELAY_STEP;
    auto reveal = std::make_shared<engine::AnimationClip>("reveal");
    const engine::AnimationCurve pop{{AT, 0.6f, 0, 0}, {AT + 0.15f, 1.15f, 0, 0}, {AT + 0.3f, 1, 0, 0}};
    reveal->SetCurve("Word", engine::AnimProperty::ScaleX, pop);
    reveal->SetCurve("Word", engine::AnimProperty::ScaleY, pop);
    // The event shares its time with the first scale key, so the word is called up as its pop
    // starts from 0.6; it peaks at 1.15 after 0.15 s and settles after 0.3 s.
    reveal->AddEvent(AT, "ShowRandom");
    auto* animator = holder->AddComponent<engine::Animator>();
    animator->AddState("reveal", reveal);
}

void LevelClearScreen::OnEnable() {
    // Drops from above its place and settles with a small overshoot, in real time.
    SceneObject& card = Object();
    // Stops a drop still under way from an earlier opening, which would otherwise move the card
    // along with the new one.
    engine::Tween::Kill(card);
    // The same {0, 10} that Build gives the card. With DROP_HEIGHT at 240 the card starts at y
    // 250, dips a little under 10 and comes back up.
    const Vec2 rest{0, 10};
    card.Rect().SetAnchoredPosition(rest + Vec2{0, DROP_HEIGHT});
    engine::Tween::MoveTo(card, rest, DROP_SECONDS).SetEase(engine::Ease::OutBack).SetUnscaled();
}
