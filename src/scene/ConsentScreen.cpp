/*
 * Builds the advert consent card and returns the component that runs it. A full-size holder
 * carries the ConsentCard, and a child object carries everything visible, so hiding the card
 * leaves the component's own object active. The two buttons call the component, while the link
 * goes to OpenLink. The card is built hidden, and the caller gets the component to work with.
 */
#include "scene/ConsentScreen.h"

#include "audio/PlaySoundButton.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageText.h"
#include "localisation/MultiLanguageTextPic.h"
#include "scene/SceneKit.h"
#include "services/ConsentCard.h"
#include "services/Utilities.h"

using namespace SceneKit;
using engine::SceneObject;
using UITemplate::ConsentCard;

namespace {

// Link targets name a page of the app's settings, never a URL, so a translation cannot
// send the player anywhere else.
void OpenLink(const std::string& target) {
    // The match is exact, so a translation has to keep the target "privacy" as it is; with another
    // spelling the link only writes a log line.
    if (target == "privacy")
        UITemplate::Utilities::OpenPrivacyPolicy();
    else
        engine::Log::Info("Consent card: no link named \"" + target + "\"");
}

}  // namespace

ConsentCard* BuildConsentScreen(SceneObject* canvas) {
    SceneObject* holder = SceneObject::Create("Consent", canvas);
    holder->Rect().Stretch();
    auto* consent = holder->AddComponent<ConsentCard>();

    SceneObject* card = SceneObject::Create("Card", holder);
    card->Rect().Stretch();
    AddImage(card, nullptr, engine::Color(0, 0, 0, 0.55f));  // keeps taps off the screens below
    // The component gets the dimmed backdrop as its card, so switching this one object shows or
    // hides the backdrop, the panel and the buttons together.
    consent->_card = card;

    // The items in here hang from two edges: those anchored at {0.5, 1} count down from the top
    // with negative offsets, the buttons at {0.5, 0} count up from the bottom.
    SceneObject* content = Place(card, "Content", {0.5f, 0.5f}, {600, 800});
    AddImage(content, "Sprites/Cards/panel", White(), true);
    AddIcon(content, "Icon", "Sprites/Icons/icon_privacy", {96, 96}, {0, -80}, PaletteColor(ColorName::Blue),
            {0.5f, 1});
    FitOneLine(AddText(Place(content, "Title", {0.5f, 1}, {560, 80}, {0, -170}), "Consent Title", 48, White(),
                       true, "Heading"),
               48, 24);
    auto* text = AddText(Place(content, "Text", {0.5f, 1}, {520, 190}, {0, -300}), "Consent Text", 30,
                         Secondary(), false, "Body");
    // Wrapping gives a long translation more lines, and best fit then shrinks the type from 30
    // towards 18 to keep it within the box.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetBestFit(true, 18, 30);

    // The privacy policy, as a link in the player's language.
    SceneObject* privacy = Place(content, "Privacy", {0.5f, 1}, {520, 64}, {0, -440});
    // The component is added directly and not through AddText, so its size, colour and alignment
    // have to be set here.
    auto* link = privacy->AddComponent<MultiLanguage::MultiLanguageTextPic>("Consent Privacy", "Body");
    link->SetFontSize(28);
    link->color = Secondary();
    link->SetAlignment(engine::TextAnchor::MiddleCenter);
    link->SetBestFit(true, 16, 28);
    link->hyperlinkColor = "#51A2FF";  // the palette's Blue, readable on the card
    // The lambda captures nothing and passes on only the target of the pressed link.
    link->onHrefClick().Add(consent, [](const std::string& target) { OpenLink(target); });

    // The two choices have the same size and stand 140 apart, at 250 and 110, which leaves 20
    // units between buttons 120 high.
    SceneObject* yes = PillButton(content, "ConsentPersonalised", "Consent Personalised",
                                  PaletteColor(ColorName::Green), {0.5f, 0}, {0, 250}, {480, 120});
    yes->AddComponent<UITemplate::PlaySoundButton>();
    // Relies on PillButton having put a Button on the object it returns; the result is used
    // without a null test.
    yes->GetComponent<engine::Button>()->onClick.Add<&ConsentCard::ChoosePersonalised>(consent);
    SceneObject* no = PillButton(content, "ConsentNotPersonalised", "Consent Not Personalised",
                                 PaletteColor(ColorName::Gray), {0.5f, 0}, {0, 110}, {480, 120});
    no->AddComponent<UITemplate::PlaySoundButton>();
    no->GetComponent<engine::Button>()->onClick.Add<&ConsentCard::ChooseNotPersonalised>(consent);

    // Hidden last, once everything is built and wired. The holder is not touched and stays active.
    card->SetActive(false);
    return consent;
}
