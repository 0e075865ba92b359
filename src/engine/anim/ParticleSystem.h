#pragma once
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// Small sprite particles drawn as textured quads (plain quads without a sprite).
// Particles live in the object's local space (they move and scale with it) and are
// simulated in the Animate phase on scaled time unless `useUnscaledTime`. Random
// picks come from engine::Random, so a seeded run repeats exactly.
//
//   auto* coins = obj->AddComponent<engine::ParticleSystem>();
//   coins->looping = false; coins->rateOverTime = 0; coins->gravity = {0, -900};
//   coins->startSpeed = {300, 600}; coins->sprite = engine::Sprite::Load("Sprites/coin");
//   coins->Emit(30);   // a burst now, whatever the emission switch says
class ParticleSystem : public Cloneable<ParticleSystem, Graphic> {
public:
    // A value picked uniformly in [min, max] for each particle.
    struct Range {
        float min = 0, max = 0;
        float Pick() const;
    };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };
    struct Particle {
        Vec2 position;  // local units
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 10;
        float rotation = 0;
        Color color;
    };

    ParticleSystem();

    // Cycle and emission.
    float duration = 1.0f;  // one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    bool emissionEnabled = true;  // rate and bursts; Emit ignores it
    float rateOverTime = 10.0f;   // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 500;

    // Each particle's start.
    Range startLifetime{1, 1};
    Range startSpeed{100, 100};            // units per second
    Range startSize{16, 16};               // units, width and height
    Range startRotation{0, 0};             // degrees
    Color startColorMin = Color::White();  // each particle picks between the two
    Color startColorMax = Color::White();
    float direction = 90.0f;  // degrees from +x, counter-clockwise (90: up)
    float spread = 360.0f;    // width of the emission cone, degrees
    float radius = 0.0f;      // emit from a disc of this radius around the pivot

    // Over each particle's life.
    Vec2 gravity{0, 0};                         // units per second squared (y up: negative falls)
    Color colorOverLifeStart = Color::White();  // multiplies the start colour, lerped over life
    Color colorOverLifeEnd = Color::White();
    AnimationCurve sizeOverLife;  // factor by normalised age; empty: 1

    std::shared_ptr<Sprite> sprite;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing or with particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float CycleTime() const { return time_; }

    // One simulation step (the Animate phase calls it; tests and benches may too).
    void Simulate(float dt);

    void Populate(DrawList& list, float alpha) override;
    bool Raycast(Vec2) const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitOne();
    void Emitting(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
