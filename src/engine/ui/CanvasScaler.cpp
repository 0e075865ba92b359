/*
 * Computes how a canvas maps onto the target's pixels and hands the result to the scene, UiSystem
 * and Screen. Scalers list themselves while enabled, Find picks one for a scene, and Apply records
 * which settings it used so that NeedsApply can spot a change.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Holds plain pointers without owning them, so OnDisable has to run before a scaler is destroyed.
std::vector<CanvasScaler*>& Live() {
    static std::vector<CanvasScaler*> live;
    return live;
}
}  // namespace

void CanvasScaler::OnEnable() {
    Live().push_back(this);
}

void CanvasScaler::OnDisable() {
    auto& live = Live();
    // Keeps the order of the rest, so Find returns the scaler that was enabled earliest.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

CanvasScaler* CanvasScaler::Find(Scene& scene) {
    for (CanvasScaler* s : Live())
        if (s->GetScene() == &scene) return s;
    return nullptr;
}

CanvasScaler::Result CanvasScaler::Compute(const Settings& s, int pixelWidth, int pixelHeight) {
    // Sizes are raised to at least 1 and tiny reference sides fall back to the defaults, which
    // keeps zero out of the divisions and logarithms below.
    const float pw = static_cast<float>(std::max(1, pixelWidth));
    const float ph = static_cast<float>(std::max(1, pixelHeight));
    const float rw = s.referenceResolution.x > 1 ? s.referenceResolution.x : 720.0f;
    const float rh = s.referenceResolution.y > 1 ? s.referenceResolution.y : 1280.0f;
    const float sx = pw / rw, sy = ph / rh;
    float scale = 1.0f;
    if (s.letterbox) {
        scale = std::min(sx, sy);
    } else {
        switch (s.screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blend in log space so that halving one axis and doubling the other cancel.
                const float m = std::clamp(s.matchWidthOrHeight, 0.0f, 1.0f);
                // For 1440x1280 pixels on a 720x1280 reference, sx is 2 and sy is 1; a match of
                // 0.5 gives 2^0.5, about 1.41.
                scale = std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
                break;
            }
            case ScreenMatchMode::Expand:
                scale = std::min(sx, sy);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(sx, sy);
                break;
        }
    }
    Result r;
    r.transform.scale = scale;
    r.transform.pixelWidth = static_cast<int>(pw);
    r.transform.pixelHeight = static_cast<int>(ph);
    if (s.letterbox) {
        r.canvasSize = {rw, rh};
        // Splits the spare pixels evenly: the same target has scale 1 and 720 pixels left over, so
        // the offset is 360,0.
        r.transform.offset = {(pw - rw * scale) * 0.5f, (ph - rh * scale) * 0.5f};
    } else {
        r.canvasSize = {pw / scale, ph / scale};
    }
    return r;
}

bool CanvasScaler::NeedsApply(Scene& scene) {
    const CanvasScaler* scaler = Find(scene);
    // The flag is needed because untouched settings equal the initial applied_ even before the
    // first Apply.
    return scaler && (!scaler->everApplied_ || !(scaler->settings == scaler->applied_));
}

CanvasScaler::Result CanvasScaler::Apply(Scene& scene, int pixelWidth, int pixelHeight) {
    CanvasScaler* scaler = Find(scene);
    const Result r = Compute(scaler ? scaler->settings : Settings{}, pixelWidth, pixelHeight);
    if (scaler) {
        scaler->applied_ = scaler->settings;
        scaler->appliedScale_ = r.transform.scale;
        scaler->everApplied_ = true;
    }
    scene.SetCanvasSize(r.canvasSize);
    UiSystem::SetTransform(r.transform);
    Screen::SetSize(pixelWidth, pixelHeight);
    return r;
}

}  // namespace engine
