/*
 * Fills the settings card from top to bottom, one Row call a setting, and connects the rows to a
 * single SettingsManager on the card. Row makes the button with its badge and caption; Switch or
 * Chevron then adds what stands at the right end. The manager receives the toggles and the texts
 * that change, and the clicks go to its methods or to a ChangeStateButton. Row needs to come
 * first, since the later steps look for the Button it adds.
 */
#include "scene/SettingsScreen.h"

#include <string>

#include "audio/MyToggle.h"
#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "localisation/Languages.h"
#include "localisation/MultiLanguageText.h"
#include "scene/SceneKit.h"
#include "services/SettingsManager.h"
#include "shared/GameState.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;
using UITemplate::SettingsManager;

namespace {

// The widths below are taken from this one. Captions start 104 in, so beside a switch they get 592
// - 104 - 24 - 104 - 16 - 76 - 12 = 256 units.
constexpr float ROW_WIDTH = 592;
constexpr float SWITCH_WIDTH = 104;
constexpr float STATE_WIDTH = 76;
// Room for a caption beside a switch and its state, or beside the language's name.
constexpr float BESIDE_SWITCH = ROW_WIDTH - 104 - 24 - SWITCH_WIDTH - 16 - STATE_WIDTH - 12;
constexpr float BESIDE_VALUE = 196;

engine::Color RowColor() {
    return engine::Color(0.204f, 0.392f, 0.561f, 1);  // a shade lighter than the card it sits on
}

// A row of the card: a button the width of the card with a round icon and a caption at
// its left. `row` counts from the top.
SceneObject* Row(SceneObject* card, const std::string& name, const char* icon, ColorName iconTint,
                 const std::string& captionId, int row, float captionWidth = 400) {
    // Gives the row's centre, measured down from the card's top: row 0 is at -28 - 48 = -76, and
    // each further row is 106 lower, so row 1 is at -182.
    const float y = -28 - (SettingsScreen::ROW_HEIGHT + SettingsScreen::ROW_GAP) * static_cast<float>(row) -
                    SettingsScreen::ROW_HEIGHT / 2;
    SceneObject* button = Place(card, name, {0.5f, 1}, {ROW_WIDTH, SettingsScreen::ROW_HEIGHT}, {0, y});
    AddImage(button, "Sprites/Cards/card", RowColor(), true);
    button->AddComponent<engine::Button>();
    button->AddComponent<UITemplate::PlaySoundButton>();
    // The badge covers 24 to 88 from the row's left edge, so the caption at 104 starts 16 units
    // after it.
    SceneObject* badge = Place(button, "Badge", {0, 0.5f}, {64, 64}, {24 + 32, 3});
    AddImage(badge, "Sprites/Buttons/button_round", PaletteColor(iconTint))->raycastTarget = false;
    AddIcon(badge, "Icon", icon, {36, 36}, {0, 4}, White());
    auto* caption = AddText(Place(button, "Caption", {0, 0.5f}, {captionWidth, 80}, {104, 3}, {0, 0.5f}),
                            captionId, 34, White(), true);
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    // A long caption beside a switch may take two lines rather than shrink past reading.
    caption->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Set directly, because FitOneLine would turn wrapping off again.
    caption->SetBestFit(true, 20, 34);
    return button;
}

// An on/off switch at the right of a row, shown by a MyToggle; the row's button flips
// it, so the switch itself takes no pointer or keyboard input. The row's first text is
// its state, so that scripts read "On" or "Off" from the row.
engine::Toggle* Switch(SceneObject* row, engine::Ref<MultiLanguage::MultiLanguageText>& state) {
    SceneObject* label =
        Place(row, "State", {1, 0.5f}, {STATE_WIDTH, 48}, {-24 - SWITCH_WIDTH - 16, 3}, {1, 0.5f});
    // Moves the label just placed to the front. It picks the last child, so it has to run before
    // anything else is added to the row.
    row->Child(row->ChildCount() - 1)->SetSiblingIndex(0);
    // Written through the reference parameter, which lets the caller keep the label in the
    // manager's own field.
    state = AddText(label, "Off", 26, Secondary(), true, "Small");
    state->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(state, 26, 14);

    SceneObject* holder = Place(row, "Switch", {1, 0.5f}, {SWITCH_WIDTH, 56}, {-24, 3}, {1, 0.5f});
    auto* toggle = holder->AddComponent<engine::Toggle>();
    toggle->SetInteractable(false);
    auto* view = holder->AddComponent<UITemplate::MyToggle>();
    engine::Image* track =
        AddIcon(holder, "Track", "Sprites/Buttons/toggle_track", {SWITCH_WIDTH, 56}, {}, White());
    // AddIcon keeps the sprite's proportions; the track has to fill the whole 104 x 56 instead.
    track->preserveAspect = false;
    view->_iconImage = track;
    view->_activeColor = PaletteColor(ColorName::Green);
    view->_disableColor = PaletteColor(ColorName::Gray);
    // There are two knobs, one for each state, 26 units either side of the centre. Each is 48
    // wide, so its outer edge is at 50, inside the track's half width of 52.
    view->_activeStateImage =
        AddIcon(holder, "KnobOn", "Sprites/Buttons/toggle_knob", {48, 52}, {26, 0}, White());
    view->_disableStateImage =
        AddIcon(holder, "KnobOff", "Sprites/Buttons/toggle_knob", {48, 52}, {-26, 0}, White());
    view->_toggle = toggle;
    return toggle;
}

void Chevron(SceneObject* row) {
    AddIcon(row, "Go", "Sprites/Icons/icon_next", {36, 36}, {-24 - 18, 3}, Secondary(), {1, 0.5f});
}

// The method is a template argument, so it must be known at compile time. The link rows below read
// theirs from a table and use a lambda instead.
template <void (SettingsManager::*Method)()>
void OnClick(SceneObject* row, SettingsManager* manager) {
    row->GetComponent<engine::Button>()->onClick.Add<Method>(manager);
}

}  // namespace

void SettingsScreen::Build(SceneObject* panel) {
    SceneObject* card = panel ? panel->Find("Content") : nullptr;
    if (!card) return;
    auto* manager = card->AddComponent<SettingsManager>();
    manager->_languages = &MultiLanguage::Languages::Get();

    SceneObject* sound =
        Row(card, "SoundToggle", "Sprites/Icons/icon_sound_on", ColorName::Blue, "Sound", 0, BESIDE_SWITCH);
    manager->_effectsToggle = Switch(sound, manager->_effectsState);
    OnClick<&SettingsManager::ToggleEffects>(sound, manager);

    SceneObject* music =
        Row(card, "MusicToggle", "Sprites/Icons/icon_music_on", ColorName::Purple, "Music", 1, BESIDE_SWITCH);
    manager->_musicToggle = Switch(music, manager->_musicState);
    OnClick<&SettingsManager::ToggleMusic>(music, manager);

    SceneObject* language = Row(card, "LanguageButton", "Sprites/Icons/icon_language", ColorName::Green,
                                "Language", 2, BESIDE_VALUE);
    // The name gets 592 - 104 - 196 - 8 - 72 = 212 units. Its right edge is 72 in from the row's,
    // 12 clear of the chevron, which covers 24 to 60.
    SceneObject* name = Place(language, "Value", {1, 0.5f}, {ROW_WIDTH - 104 - BESIDE_VALUE - 8 - 72, 48},
                              {-24 - 36 - 12, 3}, {1, 0.5f});
    // As in Switch, this has to follow Place directly: once Chevron has added its icon, the last
    // child would be a different one.
    language->Child(language->ChildCount() - 1)->SetSiblingIndex(0);
    auto* languageName = AddLabel(name, "English", 28, Secondary(), "Label");
    languageName->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(languageName, 28, 14);
    manager->_languageText = languageName;
    Chevron(language);
    AddStateButton(language, UITemplate::GameState::Languages, false);

    SceneObject* consent = Row(card, "ConsentToggle", "Sprites/Icons/icon_info", ColorName::Orange,
                               "Personalised Ads", 3, BESIDE_SWITCH);
    manager->_gdprToggle = Switch(consent, manager->_gdprState);
    // This row has a switch like sound and music, but its click calls OpenConsent, not a toggle
    // method.
    OnClick<&SettingsManager::OpenConsent>(consent, manager);

    // The order of the entries is the order of the rows on the card.
    const struct {
        const char* name;
        const char* icon;
        ColorName tint;
        const char* caption;
        void (SettingsManager::*action)();
    } links[] = {
        {"FeedbackButton", "Sprites/Icons/icon_mail", ColorName::Blue, "Support",
         &SettingsManager::SendFeedback},
        {"FollowButton", "Sprites/Icons/icon_heart", ColorName::Red, "Follow Us", &SettingsManager::FollowUs},
        {"PrivacyButton", "Sprites/Icons/icon_privacy", ColorName::Gray, "Privacy Policy",
         &SettingsManager::OpenPrivacyPolicy},
    };
    // The first row after the four numbered by hand above; adding another of those means raising
    // this. The links take 4 to 6, how-to-play 7 and rating 8.
    int row = 4;
    for (const auto& link : links) {
        SceneObject* button = Row(card, link.name, link.icon, link.tint, link.caption, row++);
        Chevron(button);
        // The member pointer is copied into the lambda, because the table is a local that is gone
        // when Build returns, long before a click.
        button->GetComponent<engine::Button>()->onClick.Add(
            manager, [manager, action = link.action] { (manager->*action)(); });
    }

    // Opens the how-to-play card (wired where the card is built).
    Chevron(Row(card, "HowToPlayButton", "Sprites/Icons/icon_play", ColorName::Ocean, "How to Play", row++));

    // Row 8 ends 28 + 8 * 106 + 96 = 972 units below the card's top, so the card must be at least
    // that tall to hold the rows.
    SceneObject* rate = Row(card, "RateButton", "Sprites/Icons/icon_rate", ColorName::Yellow, "Rate Us", row);
    Chevron(rate);
    AddStateButton(rate, UITemplate::GameState::Rate, false);
}
