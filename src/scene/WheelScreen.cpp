#include "scene/WheelScreen.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/SceneObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/DailyWheel.h"
#include "progress/screens/WheelManager.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float WHEEL = 560;
constexpr float WHEEL_Y = -464;  // the wheel's centre below the top of the content
constexpr float LABEL_RADIUS = 0.62f * WHEEL / 2;
constexpr float BUTTON_Y = -860;

// The amounts in sector order, as the picture colours them (the top prize on yellow).
constexpr auto& AMOUNTS = UITemplate::WheelManager::_sectors;
constexpr int YELLOW_SECTOR = 7;

// Sector k's amount sits at 45k - 22.5 degrees clockwise from the top.
void AmountLabel(SceneObject* wheel, int k) {
    const float angle = (45.0f * static_cast<float>(k) - 22.5f) * std::numbers::pi_v<float> / 180.0f;
    const Vec2 at{LABEL_RADIUS * std::sin(angle), LABEL_RADIUS * std::cos(angle)};
    const engine::Color ink = k == YELLOW_SECTOR ? Ink() : White();
    auto* label = AddLabel(Place(wheel, "Amount" + std::to_string(k), {0.5f, 0.5f}, {120, 64}, at),
                           std::to_string(AMOUNTS[static_cast<std::size_t>(k)]), 44, ink);
    FitOneLine(label, 44, 24);
}

engine::ParticleSystem* CoinBurst(SceneObject* content) {
    SceneObject* origin = Place(content, "RewardParticles", {0.5f, 1}, {10, 10}, {0, WHEEL_Y});
    auto* burst = origin->AddComponent<engine::ParticleSystem>();
    burst->looping = false;
    burst->playOnAwake = false;
    burst->rateOverTime = 0;
    burst->maxParticles = 200;
    burst->startLifetime = {1.2f, 1.8f};
    burst->startSpeed = {450, 950};
    burst->startSize = {34, 50};
    burst->startRotation = {-30, 30};
    burst->direction = 90;
    burst->spread = 150;
    burst->radius = 60;
    burst->gravity = {0, -1300};
    // Whole coins while they fly, shrinking away at the end of their life.
    burst->sizeOverLife = engine::AnimationCurve{{0, 1, 0, 0}, {0.75f, 1, 0, 0}, {1, 0, -4, 0}};
    burst->sprite = engine::Sprite::Load("Sprites/Items/coin");
    return burst;
}

}  // namespace

void BuildWheelScreen(SceneObject* panel) {
    SceneObject* content = panel ? panel->Find("Content") : nullptr;
    if (!content) return;
    FitTitle(panel);
    TitleCoins(panel);
    // The wheel stands on the background itself, not on a card.
    if (auto* card = content->GetComponent<engine::Image>()) card->SetEnabled(false);

    auto* wheel = content->AddComponent<UITemplate::DailyWheel>();
    wheel->rewardAmount.assign(AMOUNTS.begin(), AMOUNTS.end());

    // Two lines where the language needs them.
    AddText(Place(content, "InfoText", {0.5f, 1}, {600, 96}, {0, -64}), "Wheel Info", 28, Secondary(), false,
            "Label");

    SceneObject* picture = Place(content, "Wheel", {0.5f, 1}, {WHEEL, WHEEL}, {0, WHEEL_Y});
    AddImage(picture, "Sprites/Wheel/wheel", White())->raycastTarget = false;
    for (int k = 0; k < static_cast<int>(AMOUNTS.size()); ++k) AmountLabel(picture, k);
    wheel->spinWheel = picture;
    AddIcon(content, "Cap", "Sprites/Wheel/wheel_cap", {140, 140}, {0, WHEEL_Y}, White(), {0.5f, 1});
    // The tip reaches into the rim, over the sector under it.
    AddIcon(content, "Pointer", "Sprites/Wheel/wheel_pointer", {84, 112}, {0, WHEEL_Y + WHEEL / 2 + 24},
            White(), {0.5f, 1});

    SceneObject* spin =
        PillButton(content, "SpinButton", "Spin", PaletteColor(ColorName::Green), {0.5f, 1}, {0, BUTTON_Y});
    spin->GetComponent<engine::Button>()->onClick.Add<&UITemplate::DailyWheel::OnSpinBtn>(wheel);
    wheel->_spinButton = spin;

    SceneObject* later = Place(content, "ComeBackText", {0.5f, 1}, {600, 80}, {0, BUTTON_Y});
    FitOneLine(AddText(later, "Come Back Later", 36, Secondary(), true, "Label"), 36, 20);
    later->SetActive(false);
    wheel->_comeBackText = later;

    wheel->rewardParticle = CoinBurst(content);
    wheel->_closeButton = panel->Find("BackButton");
}
