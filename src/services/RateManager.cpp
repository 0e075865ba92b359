/*
 * Turns a star press into lit stars and, after a delay, a feedback mail or the store. RateApp sets
 * _block and RateAction clears it once the delay is over, while OnDisable covers a screen closed
 * earlier.
 */
#include "services/RateManager.h"

#include <string>

#include "engine/ui/Image.h"
#include "localisation/MultiLanguageManager.h"
#include "services/Utilities.h"

namespace UITemplate {

void RateManager::OnEnable() {
    Light(0);
}

void RateManager::OnDisable() {
    // The rate action stops with the screen; a block left set would keep the stars dead
    // for the rest of the run.
    _block = false;
}

// Index i is lit while it is below count: 3 lights indices 0 to 2, and 0 dims them all. Only the
// alpha changes, so each star keeps its own colour.
void RateManager::Light(int count) {
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (!_stars[i]) continue;
        engine::Color c = _stars[i]->color;
        c.a = static_cast<int>(i) < count ? 1.0f : DIM_ALPHA;
        _stars[i]->color = c;
    }
}

void RateManager::RateApp(int starNumber) {
    if (_block) return;
    _block = true;
    Light(starNumber);
    StartRoutine(RateAction(starNumber));
}

engine::Routine RateManager::RateAction(int starNumber) {
    co_await engine::WaitForSecondsRealtime{RATE_DELAY};
    _block = false;
    if (starNumber <= 3) {
        std::string body;
        if (!MultiLanguage::MultiLanguageManager::GetTranslateString(
                "My recommendations for improving the game", body))
            body = "My recommendations for improving the game";
        Utilities::ContactUs(Utilities::SupportSubject(), body + ": ");
    } else {
        Utilities::OpenStore();
    }
}

}  // namespace UITemplate
