#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/ui/CanvasTransform.h"

namespace engine {

class Scene;

// Decides the canvas size and the canvas-to-pixel scale from the target's pixel size.
//   MatchWidthOrHeight: scale = widthScale^(1 - match) * heightScale^match; the canvas is
//                       the pixel size over the scale (it extends on the other axis).
//   Expand:  the smaller of the two scales: the reference area always fits, the canvas
//            grows along the longer axis.
//   Shrink:  the larger: the canvas never exceeds the reference along either axis.
// With `letterbox` the canvas is exactly the reference size, scaled to fit and centred;
// the bars around it show `letterboxColor`.
//
// The settings may change at run time (a rule switched for a frame to measure it): they
// take effect at the scaler's next update, when the backend applies the scaler at the
// start of the next frame. AppliedScale() is the scale in force until then.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    struct Settings {
        Vec2 referenceResolution{720, 1280};
        ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
        float matchWidthOrHeight = 0.0f;  // 0: width, 1: height
        bool letterbox = false;
        Color letterboxColor = Color::Black();
        bool operator==(const Settings&) const = default;
    };
    struct Result {
        Vec2 canvasSize{720, 1280};
        CanvasTransform transform{};
    };

    Settings settings;

    static Result Compute(const Settings& settings, int pixelWidth, int pixelHeight);
    // Computes with the first enabled scaler of `scene` (default settings when there is
    // none), sets the scene's canvas size and UiSystem's transform, and returns the result.
    static Result Apply(Scene& scene, int pixelWidth, int pixelHeight);
    // The first live scaler of `scene`, or nullptr.
    static CanvasScaler* Find(Scene& scene);
    // Whether the first scaler of `scene` has settings not yet applied.
    static bool NeedsApply(Scene& scene);

    // Canvas-to-pixel scale and settings at this scaler's last update (1 and the
    // defaults before the first).
    float AppliedScale() const { return appliedScale_; }
    const Settings& AppliedSettings() const { return applied_; }

private:
    float appliedScale_ = 1.0f;
    Settings applied_{};
    bool everApplied_ = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
