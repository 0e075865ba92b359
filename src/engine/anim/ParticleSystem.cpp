/*
 * Simulates particles in the object's local space and draws them as textured quads. Each step,
 * Simulate ages and moves the living particles, removes the expired ones and then lets Emitting
 * add new ones by rate and by burst. Emitting advances the cycle time only while playing, but
 * Simulate runs as long as the component is enabled, so particles live out their time after a
 * stop. Populate reads the resulting list and changes nothing in it.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimateDriver.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

float ParticleSystem::Range::Pick() const {
    // Equal bounds return without drawing a random number.
    return min == max ? min : Random::Range(min, max);
}

ParticleSystem::ParticleSystem() {
    raycastTarget = false;
}

void ParticleSystem::Play() {
    // Playing again while already playing doesn't restart the cycle.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles beyond the limit are dropped, not held back for a later step.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // The spread is centred on the direction: 90 with a spread of 30 gives 75 to 105 degrees for
    // random values from 0 to 1.
    const float angle = (direction + (Random::Value() - 0.5f) * spread) * kDegToRad;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    // The square root evens out the area: a quarter of the disc lies within half the radius, and a
    // random value of 0.25 gives just that half.
    if (radius > 0) {
        // Uniform over the disc.
        const float r = radius * std::sqrt(Random::Value());
        const float a = Random::Value() * 2 * std::numbers::pi_v<float>;
        p.position = {r * std::cos(a), r * std::sin(a)};
    }
    p.velocity = dir * startSpeed.Pick();
    // Kept above 0 because Populate divides the age by it.
    p.lifetime = std::max(0.001f, startLifetime.Pick());
    p.size = startSize.Pick();
    p.rotation = startRotation.Pick();
    p.color = Color::Lerp(startColorMin, startColorMax, Random::Value());
    particles_.push_back(p);
}

void ParticleSystem::Emitting(float dt) {
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    if (emissionEnabled) {
        emitDebt_ += rateOverTime * dt;
        // A hair of slack so 10 per second over 0.5 s of float steps makes 5, not 4.
        const int n = static_cast<int>(emitDebt_ + 1e-4f);
        // The fraction is carried over: 10 per second over 0.25 seconds emits 2 and leaves 0.5, so
        // the next such step emits 3.
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        // The range includes `before` but not time_, so a burst at 0 fires in the first step and
        // one on a step's edge fires once.
        for (const Burst& b : bursts)
            if (b.time >= before && b.time < time_) Emit(b.count);
    }
    if (time_ >= duration) {
        if (!looping) {
            playing_ = false;
            return;
        }
        // The excess carries into the new cycle: 2.1 with a duration of 2 goes on from 0.1. A zero
        // duration would make fmod return NaN.
        time_ = duration > 0 ? std::fmod(time_, duration) : 0;
        // Bursts at the start of the new cycle that this step already reached.
        if (emissionEnabled)
            for (const Burst& b : bursts)
                if (b.time < time_) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // New particles start this step at the origin, moved by nothing yet.
    Emitting(dt);
}

void ParticleSystem::OnEnable() {
    AnimateDriver::Join(*this,
                        [this] { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); });
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
    // Particles and the playing flag are kept, so enabling again resumes where it left off.
    AnimateDriver::Leave(*this);
}

void ParticleSystem::Populate(DrawList& list, float alpha) {
    if (particles_.empty()) return;
    const Affine& m = Rect().localToWorld();
    TextureId texture = 0;
    if (sprite) {
        // One raster for the largest start size at the current density.
        const float worldScale = std::sqrt(std::abs(m.Determinant()));
        // The root of the determinant is the mean scale: 2 by 8 counts as 4. A largest size of 20
        // at scale 2 and pixel scale 1.5 asks for 60 pixels.
        const int px =
            std::max(1, static_cast<int>(std::ceil(startSize.max * worldScale * UiSystem::PixelScale())));
        if (const Sprite::Texture* t = sprite->TextureFor(px, px)) texture = t->id;
    }
    list.SetTexture(texture);
    const Color tint = color;
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // An empty curve would evaluate to 0 and hide the particles, so it counts as full size.
        const float factor = sizeOverLife.Empty() ? 1.0f : sizeOverLife.Evaluate(life);
        const float half = p.size * factor * 0.5f;
        if (half <= 0) continue;
        Color c = p.color * Color::Lerp(colorOverLifeStart, colorOverLifeEnd, life) * tint;
        c.a *= alpha;
        if (c.a <= 0) continue;
        const float r = p.rotation * kDegToRad;
        const Vec2 ax = Vec2{std::cos(r), std::sin(r)} * half;
        // A quarter turn of ax at equal length, which keeps the quad square.
        const Vec2 ay = Vec2{-ax.y, ax.x};
        auto corner = [&](Vec2 offset, Vec2 uv) { return Vertex{m.Apply(p.position + offset), c, uv}; };
        list.AddQuad(corner(-ax - ay, {0, 1}), corner(-ax + ay, {0, 0}), corner(ax + ay, {1, 0}),
                     corner(ax - ay, {1, 1}));
    }
}

}  // namespace engine
