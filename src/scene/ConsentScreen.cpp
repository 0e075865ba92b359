#include "scene/ConsentScreen.h"

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageText.h"
#include "scene/SceneKit.h"
#include "services/ConsentCard.h"

using namespace SceneKit;
using engine::SceneObject;
using UITemplate::ConsentCard;

ConsentCard* BuildConsentScreen(SceneObject* canvas) {
    SceneObject* holder = SceneObject::Create("Consent", canvas);
    holder->Rect().Stretch();
    auto* consent = holder->AddComponent<ConsentCard>();

    SceneObject* card = SceneObject::Create("Card", holder);
    card->Rect().Stretch();
    AddImage(card, nullptr, engine::Color(0, 0, 0, 0.55f));  // keeps taps off the screens below
    consent->_card = card;

    SceneObject* content = Place(card, "Content", {0.5f, 0.5f}, {600, 800});
    AddImage(content, "Sprites/Cards/panel", White(), true);
    AddIcon(content, "Icon", "Sprites/Icons/icon_privacy", {96, 96}, {0, -80}, PaletteColor(ColorName::Blue),
            {0.5f, 1});
    FitOneLine(AddText(Place(content, "Title", {0.5f, 1}, {560, 80}, {0, -170}), "Consent Title", 48, White(),
                       true, "Heading"),
               48, 24);
    auto* text = AddText(Place(content, "Text", {0.5f, 1}, {520, 190}, {0, -300}), "Consent Text", 30,
                         Secondary(), false, "Body");
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetBestFit(true, 18, 30);

    SceneObject* yes = PillButton(content, "ConsentPersonalised", "Consent Personalised",
                                  PaletteColor(ColorName::Green), {0.5f, 0}, {0, 250}, {480, 120});
    yes->AddComponent<UITemplate::PlaySoundButton>();
    yes->GetComponent<engine::Button>()->onClick.Add<&ConsentCard::ChoosePersonalised>(consent);
    SceneObject* no = PillButton(content, "ConsentNotPersonalised", "Consent Not Personalised",
                                 PaletteColor(ColorName::Gray), {0.5f, 0}, {0, 110}, {480, 120});
    no->AddComponent<UITemplate::PlaySoundButton>();
    no->GetComponent<engine::Button>()->onClick.Add<&ConsentCard::ChooseNotPersonalised>(consent);

    card->SetActive(false);
    return consent;
}
