/*
 * Makes the waiting animation as a template that Resources can create on request under PATH.
 * Register hands over the Build function, so nothing is constructed at that point. Build assembles
 * a rocket with a flame behind it and gives each a looping clip of its own; the flame is the
 * rocket's child and so follows the bobbing too.
 */
#include "scene/LoaderPrefab.h"

#include <memory>

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "mascot/RocketGhostController.h"
#include "scene/SceneKit.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::SceneObject;

namespace {

constexpr float SIDE = 256;  // the rocket sprite's canvas

// A curve through (time, value) points with flat keys.
AnimationCurve Loop(std::initializer_list<std::pair<float, float>> points) {
    AnimationCurve curve;
    for (const auto& [t, v] : points) curve.AddKey(t, v);
    return curve;
}

// Changes the clip it is given to loop, so a clip shared with something else would loop there as
// well.
void LoopingAnimator(SceneObject* o, std::shared_ptr<AnimationClip> clip) {
    clip->wrap = AnimationClip::Wrap::Loop;
    auto* animator = o->AddComponent<engine::Animator>();
    animator->useUnscaledTime = true;  // it shows while the game waits, paused or not
    animator->AddState("loop", std::move(clip));
}

std::unique_ptr<SceneObject> Build() {
    auto root = std::make_unique<SceneObject>("Loader");
    root->Rect().Place({0.5f, 0.5f}, {SIDE, SIDE});
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;  // it shows, never takes taps
    auto* ghost = root->AddComponent<UITemplate::RocketGhostController>();
    ghost->_baseTransform = root.get();

    SceneObject* rocket = SceneKit::Place(root.get(), "Rocket", {0.5f, 0.5f}, {SIDE, SIDE});
    auto bob = std::make_shared<AnimationClip>("bob");
    // The empty path means the animator's own object. First and last values are equal, so the 1.2
    // s loop has no jump; the rocket is at its highest, 6, when it tilts to -2.
    bob->SetCurve("", AnimProperty::AnchoredY, Loop({{0, -6}, {0.6f, 6}, {1.2f, -6}}));
    bob->SetCurve("", AnimProperty::Rotation, Loop({{0, 2}, {0.6f, -2}, {1.2f, 2}}));
    LoopingAnimator(rocket, bob);

    // The flame hangs from the nozzle (x 30, y 178 of the sprite), pointing left.
    engine::Image* flame = SceneKit::AddIcon(rocket, "Flame", "Sprites/Ghost/rocket_flame", {96, 64},
                                             {30 - SIDE / 2 + 6, SIDE / 2 - 178}, SceneKit::White());
    // Pivoting on the right edge holds the nozzle end in place while ScaleX changes, so just the
    // tip of the flame moves. With a centred pivot the flame would come loose from the rocket.
    flame->Object().Rect().SetPivot({1, 0.5f});
    auto flicker = std::make_shared<AnimationClip>("flicker");
    flicker->SetCurve("", AnimProperty::ScaleX, Loop({{0, 1}, {0.07f, 0.72f}, {0.12f, 1.1f}, {0.2f, 1}}));
    flicker->SetCurve("", AnimProperty::ScaleY, Loop({{0, 1}, {0.07f, 0.9f}, {0.12f, 1.05f}, {0.2f, 1}}));
    // Opacity has fewer keys than the scales but ends at the same 0.2 s, which keeps all three
    // curves in step.
    flicker->SetCurve("", AnimProperty::ColorA, Loop({{0, 1}, {0.07f, 0.75f}, {0.2f, 1}}));
    LoopingAnimator(&flame->Object(), flicker);

    // Added after the flame so that it is drawn over it and covers the 6 units by which the flame
    // reaches into the nozzle.
    SceneKit::AddIcon(rocket, "Body", "Sprites/Ghost/rocket", {SIDE, SIDE}, {0, 0}, SceneKit::White());
    return root;
}

}  // namespace

namespace LoaderPrefab {

void Register() {
    // Has to run before the first request for PATH.
    engine::Resources::RegisterTemplate(PATH, Build);
}

}  // namespace LoaderPrefab
