#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "sdk/HouseAdDisplay.h"
#include "shared/GameState.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}
class AdVideoOverlay;

// The banner strip of the house adverts ("Canvas/AdBanner"), anchored at the bottom of
// every screen, SceneKit::BANNER_STRIP high: labelled "Ad", it promotes the game's own
// packages or its daily wheel, changing every PROMO_SECONDS; a tap opens what it shows.
class AdBannerStrip : public engine::Cloneable<AdBannerStrip> {
public:
    static constexpr float PROMO_SECONDS = 12.0f;
    struct Promo {
        const char* icon;
        const char* captionId;
        UITemplate::GameState opens;
    };

    engine::Ref<engine::Image> _icon;
    engine::Ref<MultiLanguage::MultiLanguageText> _caption;
    std::function<void()> clicked;

    AdBannerStrip();
    void Click();
    void ShowPromo(std::size_t index);
    static const std::vector<Promo>& Promos();

protected:
    void Update() override;

private:
    std::size_t promo_ = 0;
    float shown_ = 0;
};

// Where the desktop's house adverts appear: builds the banner strip and the video
// overlay as the last children of the canvas, and shows them when the advertising
// service asks. Holds the scene's objects only while they live.
class HouseAdScreens : public sdk::HouseAdDisplay {
public:
    static std::shared_ptr<HouseAdScreens> Build(engine::SceneObject* canvas);

    void ShowBanner(std::function<void()> clicked) override;
    void HideBanner() override;
    void ShowInterstitial(std::function<void()> closed) override;
    void PlayVideo(std::function<void()> rewarded, std::function<void()> closed) override;

private:
    engine::SceneObject* Live(engine::SceneObject* o, const std::weak_ptr<void>& alive) const {
        return alive.expired() ? nullptr : o;
    }

    engine::SceneObject* banner_ = nullptr;
    std::weak_ptr<void> bannerAlive_;
    engine::SceneObject* video_ = nullptr;
    std::weak_ptr<void> videoAlive_;
};
