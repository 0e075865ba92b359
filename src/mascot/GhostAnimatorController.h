#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/CanvasScaler.h"
#include "shared/GhostStage.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace UITemplate {

// Builds the mascot's entrance for the screen it runs on: the ghost starts at the
// centre of the canvas, enlarged by the screen's shape, and flies to its own place
// while shrinking to its normal size ("scaledGhost", a clip of its Animation).
//
// The build measures how much larger the canvas would draw under the shrink rule than
// under its own, which the canvas shows only at its next update; so it runs in stages,
// one per frame, from SetupGhost() on:
//   None -> ChangeCanvasTypeToShrink -> ChangeCanvasTypeToMath (until the new scale
//   shows) -> ChangeParentToCanvas -> GhostToCenter -> ChangeParentToDefault ->
//   CreateAnimation -> WaitToPlay (until Play()) -> Complete.
// The ghost's rect must be anchored at the middle of its parent, so that (0, 0) on the
// canvas is its centre.
class GhostAnimatorController : public engine::Cloneable<GhostAnimatorController> {
public:
    // Shrink scale over the canvas's own scale, as the last ghost to pass
    // ChangeParentToCanvas measured it.
    static inline float CanvasScale = 1.0f;
    // Frames to wait for the canvas to show the shrink rule before going on without it.
    static constexpr int GIVE_UP_FRAMES = 5;

    GhostAnimatorController();

    float _delta = 0.66f;                         // subtracted from every key time
    engine::Ref<engine::Animator> _mainAnimator;  // paused while the ghost is prepared

    // Starts the stages from the next frame; cancels an earlier Play().
    void SetupGhost();
    // Plays the clip at the first step in WaitToPlay (at once if already there).
    void Play();

    GhostStage Stage() const { return _ghostStage; }
    float RealAspect() const { return realAspect; }
    float RefAspect() const { return refAspect; }
    static void ResetForTests() { CanvasScale = 1.0f; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Step();
    void ChangeCanvasTypeToMath();
    void CreateAnimation();
    engine::SceneObject* CanvasNode() const;
    float CurrentCanvasScale() const;

    engine::Animation* _animator = nullptr;
    engine::SceneObject* _realParent = nullptr;
    engine::CanvasScaler* _canvasScaler = nullptr;
    std::vector<engine::Keyframe> _animationPosKeysX, _animationPosKeysY, _animationScaleKeysX,
        _animationScaleKeysY;
    GhostStage _ghostStage = GhostStage::Complete;
    engine::CanvasScaler::ScreenMatchMode _ownRule = engine::CanvasScaler::ScreenMatchMode::Expand;
    float _scaleBefore = 1.0f;
    float _scaleAfter = 1.0f;
    int _framesInMath = 0;
    bool _needPlay = false;
    float refAspect = 1.0f;
    float realAspect = 1.0f;
};

}  // namespace UITemplate
