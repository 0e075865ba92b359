/*
 * Turns the screen shape and a measured canvas scale into the key frames of the ghost's entrance
 * clip. Update() runs one case of Step() per frame, and _ghostStage carries the progress; it
 * begins at Complete, so nothing happens before SetupGhost(). The canvas scale is read before and
 * after the rule change, their ratio goes into the static CanvasScale, and the trip through the
 * canvas leaves the ghost at the canvas centre in its own parent's coordinates. CreateAnimation()
 * reads both results, so it depends on the earlier stages and on the aspects taken in OnEnable().
 */
#include "mascot/GhostAnimatorController.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Screen.h"

namespace UITemplate {
namespace {
using Rule = engine::CanvasScaler::ScreenMatchMode;

engine::Keyframe Flat(float time, float value) {
    return engine::Keyframe{time, value, 0, 0};
}
}  // namespace

GhostAnimatorController::GhostAnimatorController() {
    WantsUpdate();
}

void GhostAnimatorController::Awake() {
    _animator = Object().GetComponent<engine::Animation>();
    if (engine::Scene* scene = GetScene()) _canvasScaler = engine::CanvasScaler::Find(*scene);
}

// Both aspects are height over width. A 1080 x 2400 screen gives 2.222 and a 720 x 1280 reference
// gives 1.778. The lower bound of 1 keeps a zero screen width out of the division, and a reference
// with a side of zero or less falls back to 1280 / 720.
void GhostAnimatorController::OnEnable() {
    realAspect = static_cast<float>(std::max(1, engine::Screen::height())) /
                 static_cast<float>(std::max(1, engine::Screen::width()));
    const engine::Vec2 ref =
        _canvasScaler ? _canvasScaler->settings.referenceResolution : engine::Vec2{720, 1280};
    refAspect = ref.x > 0 && ref.y > 0 ? ref.y / ref.x : 1280.0f / 720.0f;
}

void GhostAnimatorController::SetupGhost() {
    _needPlay = false;
    _ghostStage = GhostStage::None;
}

void GhostAnimatorController::Play() {
    _needPlay = true;
}

void GhostAnimatorController::Update() {
    Step();
}

// Without a scaler the climb stops one level below the root, and an object that is itself the
// root, or a direct child of it, is returned unchanged.
engine::SceneObject* GhostAnimatorController::CanvasNode() const {
    if (_canvasScaler) return &_canvasScaler->Object();
    // No scaler: the top-level object the ghost hangs in.
    engine::SceneObject* top = &Object();
    while (top->Parent() && top->Parent()->Parent()) top = top->Parent();
    return top;
}

float GhostAnimatorController::CurrentCanvasScale() const {
    return _canvasScaler ? _canvasScaler->AppliedScale() : 1.0f;
}

void GhostAnimatorController::Step() {
    switch (_ghostStage) {
        case GhostStage::None:
            if (_mainAnimator) _mainAnimator->SetEnabled(false);
            _ghostStage = GhostStage::ChangeCanvasTypeToShrink;
            return;
        case GhostStage::ChangeCanvasTypeToShrink:
            // Must be read before the rule is switched below, as this is the scale under the
            // canvas's own rule.
            _scaleBefore = CurrentCanvasScale();
            _framesInMath = 0;
            if (_canvasScaler) {
                _ownRule = _canvasScaler->settings.screenMatchMode;
                _canvasScaler->settings.screenMatchMode = Rule::Shrink;
            }
            _ghostStage = GhostStage::ChangeCanvasTypeToMath;
            return;
        case GhostStage::ChangeCanvasTypeToMath:
            ChangeCanvasTypeToMath();
            return;
        case GhostStage::ChangeParentToCanvas:
            // A scale of 1.5 before and 1.875 after gives 1.25. If the stage before gave up
            // waiting, both are equal and the ratio is 1.
            CanvasScale = _scaleBefore > 0 ? _scaleAfter / _scaleBefore : 1.0f;
            // Remembered before the move, since afterwards Parent() is the canvas node and the way
            // back would be lost.
            _realParent = Object().Parent();
            Object().SetParentKeepingPosition(CanvasNode(), 0);
            _ghostStage = GhostStage::GhostToCenter;
            return;
        case GhostStage::GhostToCenter:
            Rect().SetAnchoredPosition({0, 0});
            _ghostStage = GhostStage::ChangeParentToDefault;
            return;
        case GhostStage::ChangeParentToDefault:
            // Keeping the position on the way back expresses the canvas centre in the parent's own
            // coordinates, which CreateAnimation() then reads as the start of the flight.
            if (_realParent) Object().SetParentKeepingPosition(_realParent, 0);
            _ghostStage = GhostStage::CreateAnimation;
            return;
        case GhostStage::CreateAnimation:
            CreateAnimation();
            if (_mainAnimator) _mainAnimator->SetEnabled(true);
            _ghostStage = GhostStage::WaitToPlay;
            return;
        case GhostStage::WaitToPlay:
            if (!_needPlay) return;
            // The request is used up here, so one Play() starts the clip once.
            _needPlay = false;
            if (_animator) _animator->Play("scaledGhost");
            _ghostStage = GhostStage::Complete;
            return;
        case GhostStage::Complete:
            return;
    }
}

void GhostAnimatorController::ChangeCanvasTypeToMath() {
    // Measured again on every frame of the wait, so the value that ends it is the one
    // ChangeParentToCanvas divides.
    _scaleAfter = CurrentCanvasScale();
    ++_framesInMath;
    // The canvas shows a new rule only at its next update: wait for the scale to move,
    // except on a screen of the reference shape, where both rules agree.
    if (_scaleAfter == _scaleBefore && realAspect / refAspect != 1.0f) {
        // The counter has already been raised for this frame, so calls 1 to 4 return here and the
        // fifth goes on.
        if (_framesInMath < GIVE_UP_FRAMES) return;
        // Some canvases never change (a letterboxed one, or no update at all): left on
        // the shrink rule the whole interface would stay drawn at the wrong scale.
        engine::Log::Info(
            "Ghost: the canvas scale did not change under the shrink rule; going on without it");
    }
    // Reached both when the scale moved and when the wait was given up, so the canvas gets its own
    // rule back either way.
    if (_canvasScaler) _canvasScaler->settings.screenMatchMode = _ownRule;
    _ghostStage = GhostStage::ChangeParentToCanvas;
}

void GhostAnimatorController::CreateAnimation() {
    const float d = _delta;
    std::shared_ptr<engine::AnimationClip> base;
    // If "GhostNull" cannot be played, base stays null and the new clip starts out empty.
    if (_animator && _animator->Play("GhostNull")) base = _animator->clip;
    // A copy: the authored clip stays as it was authored, for every later build.
    auto clip =
        base ? std::make_shared<engine::AnimationClip>(*base) : std::make_shared<engine::AnimationClip>();
    clip->name = "scaledGhost";
    clip->wrap = engine::AnimationClip::Wrap::Once;

    const engine::Vec2 at = Rect().anchoredPosition();
    // The smaller of the two quotients is at most 1, whichever screen is taller. With aspects
    // 2.222 and 1.778 it is 0.8, and a CanvasScale of 1.25 makes R = 2 * 0.8 * 1.25 = 2.
    const float R = 2 * std::min(realAspect / refAspect, refAspect / realAspect) * CanvasScale;
    // With _delta at 0.66 these keys fall at 0.84, 1.39, 1.673 and 1.973 s. The height overshoots
    // to 155, drops to 84 and settles at 100, while the scale dips to 0.85 before it ends at 1.
    _animationPosKeysY = {Flat(1.5f - d, at.y), Flat(2.05f - d, 155), Flat(2.3333f - d, 84),
                          Flat(2.6333f - d, 100)};
    _animationPosKeysX = {Flat(1.5f - d, at.x), Flat(2.05f - d, -15), Flat(2.333f - d, -15)};
    _animationScaleKeysX = {Flat(1.5f - d, R), Flat(2.05f - d, 0.85f), Flat(2.283f - d, 1)};
    _animationScaleKeysY = _animationScaleKeysX;

    // Set at once, so the ghost already has its starting size while it waits for Play().
    Rect().SetLocalScale({R, R});
    clip->SetCurve("", engine::AnimProperty::AnchoredX, engine::AnimationCurve(_animationPosKeysX));
    clip->SetCurve("", engine::AnimProperty::AnchoredY, engine::AnimationCurve(_animationPosKeysY));
    clip->SetCurve("", engine::AnimProperty::ScaleX, engine::AnimationCurve(_animationScaleKeysX));
    clip->SetCurve("", engine::AnimProperty::ScaleY, engine::AnimationCurve(_animationScaleKeysY));
    if (_animator) _animator->AddClip(clip, "scaledGhost");
}

}  // namespace UITemplate
