/*
 * Builds the house adverts' banner and full-screen video overlay under the canvas, both inactive
 * at first, and switches them on when asked. Build keeps a raw pointer and a life token for each,
 * and every later request goes through Live, so once the scene's objects are gone the banner calls
 * do nothing and the video calls just report closed. The strip rotates its promos by itself; a tap
 * first runs the callback from ShowBanner, then changes the game state. Playback belongs to
 * AdVideoOverlay, which is handed the widgets built here.
 */
#include "scene/HouseAdScreens.h"

#include <string>

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalGradient.h"
#include "flow/GameManager.h"
#include "localisation/MultiLanguageText.h"
#include "scene/AdVideoOverlay.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float AD_TAG_WIDTH = 116;

// The small "Ad" tag every house advert carries.
void AdTag(SceneObject* parent, Vec2 anchor, Vec2 position) {
    SceneObject* tag = Place(parent, "AdTag", anchor, {AD_TAG_WIDTH, 36}, position);
    // Takes no raycasts, so a tap on the tag goes to what lies behind it.
    AddImage(tag, "Sprites/Cards/card", PaletteColor(ColorName::Yellow), true)->raycastTarget = false;
    FitOneLine(AddText(Place(tag, "Caption", {0.5f, 0.5f}, {AD_TAG_WIDTH - 16, 28}, {0, 2}), "Ad", 20, Ink(),
                       true, "Small"),
               20, 12);
}

SceneObject* BuildBanner(SceneObject* canvas) {
    SceneObject* banner =
        Place(canvas, "AdBanner", {0.5f, 0}, {CANVAS_WIDTH, BANNER_STRIP}, {0, 0}, {0.5f, 0});
    // The card above this image is no raycast target, so taps on it land here, on the object with
    // the button.
    AddImage(banner, nullptr, Tray());
    banner->AddComponent<engine::Button>();
    banner->AddComponent<UITemplate::PlaySoundButton>();
    auto* strip = banner->AddComponent<AdBannerStrip>();
    banner->GetComponent<engine::Button>()->onClick.Add<&AdBannerStrip::Click>(strip);

    SceneObject* card = Place(banner, "Card", {0.5f, 0.5f}, {CANVAS_WIDTH - 2 * 16, BANNER_STRIP - 20});
    AddImage(card, "Sprites/Cards/panel", White(), true)->raycastTarget = false;
    strip->_icon =
        AddIcon(card, "Icon", "Sprites/Icons/icon_wheel", {72, 72}, {24 + 36, 0}, White(), {0, 0.5f});
    // The text starts 120 in and ends 206 short of the card's right edge. The tag, centred at
    // -130, begins at -188, which leaves a gap of 18.
    auto* caption = AddText(Place(card, "Caption", {0, 0.5f},
                                  {CANVAS_WIDTH - 32 - 120 - AD_TAG_WIDTH - 90, 76}, {120, 0}, {0, 0.5f}),
                            "", 28, White(), true, "Label");
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    caption->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    caption->SetBestFit(true, 16, 28);
    strip->_caption = caption;
    AddIcon(card, "Go", "Sprites/Icons/icon_next", {40, 40}, {-36, 0}, Secondary(), {1, 0.5f});
    AdTag(card, {1, 0.5f}, {-72 - AD_TAG_WIDTH / 2, 2});
    // Needs _icon and _caption set above: the caption is built empty and gets its first text here.
    strip->ShowPromo(0);
    banner->SetActive(false);
    return banner;
}

SceneObject* BuildVideo(SceneObject* canvas) {
    SceneObject* video = SceneObject::Create("AdVideo", canvas);
    video->Rect().Stretch();
    AddBackdrop(video)->raycastTarget = true;  // the whole screen, and no taps through it
    // Added before the widgets, because the close button binds to it and the fields below are
    // filled in as each part is made.
    auto* overlay = video->AddComponent<AdVideoOverlay>();

    AdTag(video, {0, 1}, {MARGIN + AD_TAG_WIDTH / 2, -MARGIN - 50});
    SceneObject* close =
        RoundButton(video, "AdVideoClose", "Sprites/Icons/icon_close", PaletteColor(ColorName::Gray), {1, 1},
                    {-MARGIN - RoundButtonSize(BACK_BUTTON).x / 2, -MARGIN - 50}, BACK_BUTTON);
    close->AddComponent<UITemplate::PlaySoundButton>();
    close->GetComponent<engine::Button>()->onClick.Add<&AdVideoOverlay::Close>(overlay);

    FitOneLine(
        AddText(Place(video, "Title", {0.5f, 1}, {600, 100}, {0, -260}), "Bars", 80, White(), true, "Title"),
        80, 40);
    FitOneLine(AddText(Place(video, "Slogan", {0.5f, 1}, {600, 60}, {0, -350}), "Message 2", 40, Secondary(),
                       true, "Label"),
               40, 20);

    // A one-row board whose red bar slides out through the gate, over and over.
    constexpr float CELL = 96, ROW_WIDTH = 5 * CELL;
    SceneObject* tray = Place(video, "Board", {0.5f, 0.5f}, {ROW_WIDTH + 24, CELL + 24}, {0, 40});
    AddImage(tray, "Sprites/Cards/panel", Tray(), true)->raycastTarget = false;
    SceneObject* row = Place(tray, "Row", {0.5f, 0.5f}, {ROW_WIDTH, CELL});
    // Cell centres fall at 48, 144, 240, 336 and 432 in the 480 wide row, with 8 between
    // neighbours.
    for (int i = 0; i < 5; ++i)
        AddIcon(row, "Cell" + std::to_string(i), "Sprites/Board/board_cell", {CELL - 8, CELL - 8},
                {CELL / 2 + CELL * static_cast<float>(i), 0}, White(), {0, 0.5f});
    SceneObject* bar = Place(row, "RedBar", {0, 0.5f}, {2 * CELL - 12, CELL - 12}, {CELL, 0});
    AddImage(bar, "Sprites/Bars/bar_red", White(), true)->raycastTarget = false;
    overlay->_slidingBar = bar;
    // Positions of the bar's centre: from 96, over the first two cells, to 384, over the last two.
    overlay->_slideFrom = CELL;
    overlay->_slideTo = ROW_WIDTH - CELL;
    AddIcon(tray, "Gate", "Sprites/Board/gate_chevrons", {40, CELL}, {-4, 0}, White(), {1, 0.5f});

    SceneObject* timer = Place(video, "Timer", {0.5f, 0.5f}, {120, 120}, {0, -180});
    AddImage(timer, "Sprites/Buttons/button_round", PaletteColor(ColorName::Blue))->raycastTarget = false;
    overlay->_countdown =
        AddLabel(Place(timer, "Countdown", {0.5f, 0.5f}, {100, 80}, {0, 8}), "5", 56, White());
    overlay->_timer = timer;
    // Same spot as the timer, so the two would overlap if both were visible; the overlay holds
    // both.
    SceneObject* earned = Place(video, "Earned", {0.5f, 0.5f}, {600, 80}, {0, -180});
    FitOneLine(AddText(earned, "Ad Reward Earned", 44, PaletteColor(ColorName::Green), true, "Label"), 44,
               20);
    overlay->_earned = earned;

    SceneObject* track = Place(video, "Progress", {0.5f, 0}, {CANVAS_WIDTH - 2 * MARGIN - 40, 24}, {0, 220});
    AddImage(track, "Sprites/Cards/panel", PanelBlue(), true)->raycastTarget = false;
    engine::Image* fill = AddImage(Place(track, "Fill", {0.5f, 0.5f}, {CANVAS_WIDTH - 2 * MARGIN - 40, 24}),
                                   nullptr, PaletteColor(ColorName::Yellow));
    fill->raycastTarget = false;
    // The fill is as large as the track; fillAmount decides how much of it shows, and 0 starts it
    // empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    overlay->_progress = fill;
    video->SetActive(false);
    return video;
}

}  // namespace

AdBannerStrip::AdBannerStrip() {
    WantsUpdate();
}

// The order here is the order of rotation. The list must not be empty, since ShowPromo takes the
// index modulo its size.
const std::vector<AdBannerStrip::Promo>& AdBannerStrip::Promos() {
    static const std::vector<Promo> promos = {
        {"Sprites/Icons/icon_wheel", "Ad Wheel Promo", UITemplate::GameState::Wheel},
        {"Sprites/Items/Packages/package_hard", "Ad Packs Promo", UITemplate::GameState::Packages},
    };
    return promos;
}

// Any index is accepted and wrapped: with two promos, 1 + 1 gives 2 % 2 = 0, the first again.
// Resetting shown_ gives each promo its full time.
void AdBannerStrip::ShowPromo(std::size_t index) {
    promo_ = index % Promos().size();
    shown_ = 0;
    const Promo& promo = Promos()[promo_];
    if (_icon) _icon->sprite = engine::Sprite::Load(promo.icon);
    if (_caption) _caption->SetTranslateId(promo.captionId);
}

void AdBannerStrip::Update() {
    // Unscaled time keeps the promos changing while the game is paused.
    shown_ += engine::Time::unscaledDeltaTime;
    if (shown_ >= PROMO_SECONDS) ShowPromo(promo_ + 1);
}

void AdBannerStrip::Click() {
    // The callback may be empty, and calling an empty std::function throws.
    if (clicked) clicked();
    // A house advert leads to the game's own screen that it shows.
    UITemplate::GameManager::SetGameState(Promos()[promo_].opens);
}

std::shared_ptr<HouseAdScreens> HouseAdScreens::Build(SceneObject* canvas) {
    auto screens = std::make_shared<HouseAdScreens>();
    screens->banner_ = BuildBanner(canvas);
    screens->bannerAlive_ = screens->banner_->AliveToken();
    // Built after the banner, so it is the later sibling and covers the strip.
    screens->video_ = BuildVideo(canvas);
    screens->videoAlive_ = screens->video_->AliveToken();
    return screens;
}

void HouseAdScreens::ShowBanner(std::function<void()> clicked) {
    SceneObject* banner = Live(banner_, bannerAlive_);
    if (!banner) return;
    // Set before the strip appears, so the first tap already reports. Each call replaces the
    // previous callback, and an empty one removes it.
    if (auto* strip = banner->GetComponent<AdBannerStrip>()) strip->clicked = std::move(clicked);
    banner->SetActive(true);
}

void HouseAdScreens::HideBanner() {
    if (SceneObject* banner = Live(banner_, bannerAlive_)) banner->SetActive(false);
}

// An interstitial is the same video with an empty reward callback. Without a live overlay, closed
// runs before this returns, so a caller waiting for it can go on.
void HouseAdScreens::ShowInterstitial(std::function<void()> closed) {
    SceneObject* video = Live(video_, videoAlive_);
    auto* overlay = video ? video->GetComponent<AdVideoOverlay>() : nullptr;
    if (overlay)
        overlay->Play({}, std::move(closed));
    else if (closed)
        closed();
}

void HouseAdScreens::PlayVideo(std::function<void()> rewarded, std::function<void()> closed) {
    SceneObject* video = Live(video_, videoAlive_);
    auto* overlay = video ? video->GetComponent<AdVideoOverlay>() : nullptr;
    // With nothing to play, only closed is called and no reward is given.
    if (!overlay) {
        if (closed) closed();
        return;
    }
    overlay->Play(std::move(rewarded), std::move(closed));
}
