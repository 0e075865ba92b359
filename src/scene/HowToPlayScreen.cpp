/*
 * Builds the hidden rules card and connects it to the buttons that open and close it. The card is
 * a column of title, two translated paragraphs and a close button, and its height follows from
 * their preferred heights. The controller goes on the canvas, and its Show and Close are bound to
 * the buttons' clicks. The settings screen has to exist before this runs, because its button is
 * looked up once, by path.
 */
#include "scene/HowToPlayScreen.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "flow/HowToPlayCard.h"
#include "localisation/MultiLanguageLayoutElement.h"
#include "localisation/MultiLanguageTextPic.h"
#include "scene/GameScene.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;

namespace {

constexpr float CARD_WIDTH = 600;
// The card's width less the column's padding on both sides: 600 - 40 - 40 = 520. Change it
// together with them.
constexpr float TEXT_WIDTH = 520;

// A wrapped rich text of the card, as tall as its translation needs.
void Paragraph(SceneObject* card, const std::string& name, const std::string& id) {
    SceneObject* o = Place(card, name, {0.5f, 1}, {TEXT_WIDTH, 100});
    auto* text = o->AddComponent<MultiLanguage::MultiLanguageTextPic>(id, "Body");
    text->SetFontSize(34);
    text->color = White();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The text may run past its box, so a long translation is not cut off at the starting height
    // of 100.
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->raycastTarget = false;
    // Each key is a marker that is replaced by its picture in the text, so translations must keep
    // the markers exactly as written here.
    text->inspectorIconList = {
        {"[bar]", engine::Sprite::Load("Sprites/Bars/bar_red_inline"), {}, {1.3f, 0.65f}},
        {"[gate]", engine::Sprite::Load("Sprites/Board/gate_chevrons"), {}, {1.4f, 0.7f}},
        {"[bulb]", engine::Sprite::Load("Sprites/Icons/icon_hint"), {0, 2}, {1.1f, 1.1f}},
    };
    o->AddComponent<MultiLanguage::MultiLanguageLayoutElement>();
}

}  // namespace

void BuildHowToPlayScreen(SceneObject* canvas) {
    if (!canvas) return;
    SceneObject* panel = SceneObject::Create("HowToPlay", canvas);
    panel->Rect().Stretch();
    panel->AddComponent<engine::CanvasGroup>();
    AddPanelAnimator(*panel);
    AddImage(panel, nullptr, engine::Color(0, 0, 0, 0.55f));  // keeps taps off the screen below

    SceneObject* card = Place(panel, "Content", {0.5f, 0.5f}, {CARD_WIDTH, 600});
    AddImage(card, "Sprites/Cards/panel", White(), true);
    auto* column = card->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {.left = 40, .right = 40, .top = 36, .bottom = 52};
    column->spacing = 28;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    column->childControlWidth = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // Sizes the card to its column, so the 600 given above is only a starting height.
    card->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::Fit::PreferredSize;

    SceneObject* title = Place(card, "Title", {0.5f, 1}, {TEXT_WIDTH, 80});
    FitOneLine(AddText(title, "How to Play", 56, White(), true, "Title"), 56, 28);
    title->AddComponent<engine::LayoutElement>()->preferredHeight = 80;
    Paragraph(card, "Goal", "How To Play Goal");
    Paragraph(card, "Hint", "How To Play Hint");

    SceneObject* close =
        PillButton(card, "HowToPlayClose", "OK", PaletteColor(ColorName::Green), {0.5f, 1}, {});
    close->AddComponent<engine::LayoutElement>()->preferredHeight = 128;

    // Added to the canvas because the panel is switched off below, and the controller has to be
    // reachable while the card is hidden.
    auto* manager = canvas->AddComponent<UITemplate::HowToPlayCard>();
    manager->_card = panel;
    close->GetComponent<engine::Button>()->onClick.Add<&UITemplate::HowToPlayCard::Close>(manager);
    // Without a settings button the card is still built, but nothing here opens it.
    if (SceneObject* open = canvas->Find("Settings/Content/HowToPlayButton"))
        open->GetComponent<engine::Button>()->onClick.Add<&UITemplate::HowToPlayCard::Show>(manager);
    panel->SetActive(false);
}
