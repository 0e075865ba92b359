/*
 * Steps a particle system and compares counts, positions and vertices with values worked out by
 * hand. Two tests call Simulate directly with steps of 1/60 s, and the third lets the scene's own
 * ticks drive the system. The settings are public fields written straight on the component, so the
 * tests stop the system, set the fields and then call Play or Emit.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/Random.h"

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public enginetest::EngineTest {
protected:
    ParticleSystem* Make(bool play) {
        // The qualified name is needed because this Make hides the fixture's own.
        auto* obj = EngineTest::Make("Coins");
        obj->Rect().Place({0, 0}, {10, 10}, {100, 200}, {0.5f, 0.5f});
        auto* ps = obj->AddComponent<ParticleSystem>();
        // Stopping here lets a test set the fields first and start from a known state.
        if (!play) ps->Stop(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateBurstsAndLifetime) {
    ParticleSystem* ps = Make(false);
    ps->duration = 1;
    ps->looping = true;
    ps->rateOverTime = 10;
    ps->bursts = {{0.5f, 25}};
    ps->startLifetime = {0.75f, 0.75f};
    ps->Play();
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);
    EXPECT_EQ(ps->ParticleCount(), 5u + 25u) << "0.5 s of 10 per second, and the burst";
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);
    // At 1.0 s: those born at 0.1 s and 0.2 s have died; the burst (born at 0.5 s) lives on.
    EXPECT_EQ(ps->ParticleCount(), 8u + 25u);
    // 105 steps make 1.75 s in all; with a duration of 1 the cycle time wraps to 0.75.
    for (int i = 0; i < 45; ++i) ps->Simulate(1.0f / 60);
    EXPECT_TRUE(ps->IsPlaying()) << "looping";
    EXPECT_NEAR(ps->CycleTime(), 0.75f, 1e-3f);
    for (const auto& p : ps->Particles()) EXPECT_LT(p.age, 0.75f);

    ps->emissionEnabled = false;
    // One second outlasts the 0.75 s lifetime, so whatever was alive has died by the end.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    EXPECT_EQ(ps->ParticleCount(), 0u) << "emission off: no rate, no bursts";
    ps->Emit(12);
    EXPECT_EQ(ps->ParticleCount(), 12u) << "Emit bursts whatever the switch says";
    ps->maxParticles = 15;
    // 12 alive plus 10 would be 22; the limit cuts that to 15.
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 15u) << "capped";
}

TEST_F(ParticleSystemTest, MotionGravityAndRepeatableRandom) {
    ParticleSystem* ps = Make(false);
    ps->startSpeed = {100, 100};
    ps->direction = 0;
    ps->spread = 0;
    ps->gravity = {0, -200};
    ps->startLifetime = {5, 5};
    ps->Emit(1);
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    const auto& p = ps->Particles().front();
    // Positions count from the emitter: 100 units per second for 1 s gives x = 100, not 200,
    // although the object sits at x = 100.
    EXPECT_NEAR(p.position.x, 100, 1e-2f);
    // Semi-implicit Euler over 60 steps: -200 * (1/60)^2 * (60 * 61 / 2) = -101.67
    EXPECT_NEAR(p.position.y, -101.67f, 0.05f);

    // Seeds, clears and emits anew on each call, so two calls must draw the same numbers. Without
    // Clear the particles of the earlier call would be in the list too.
    auto picks = [&] {
        engine::Random::Seed(42);
        ps->Clear();
        ps->spread = 360;
        ps->startSpeed = {50, 300};
        ps->startSize = {8, 24};
        ps->Emit(20);
        std::vector<float> out;
        for (const auto& q : ps->Particles()) {
            EXPECT_GE(q.size, 8);
            EXPECT_LE(q.size, 24);
            out.push_back(q.velocity.x + q.size);
        }
        return out;
    };
    EXPECT_EQ(picks(), picks()) << "seeded runs repeat";
}

TEST_F(ParticleSystemTest, OnceStopsButLetsParticlesLiveAndDraws) {
    ParticleSystem* ps = Make(true);
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 3}};
    ps->startSpeed = {0, 0};
    ps->startLifetime = {1, 1};
    ps->startSize = {10, 10};
    ps->colorOverLifeStart = {1, 1, 1, 1};
    ps->colorOverLifeEnd = {1, 1, 1, 0};
    // Make(true) left it running, so it is stopped and started again to begin its cycle with the
    // fields set above.
    ps->Stop(true);
    ps->Play();
    // 40 steps are 0.67 s: past the 0.5 s duration but within the 1 s lifetime, so emission is
    // over while the particles live.
    Tick(40);  // the scene's Animate phase steps it
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ASSERT_EQ(ps->ParticleCount(), 3u);

    engine::DrawList list;
    ps->Populate(list, 1.0f);
    // Four vertices for each of the three particles.
    ASSERT_EQ(list.Vertices().size(), 12u);
    // At the object's pivot (100, 200), 10 units wide, fading with age: born in the first
    // step, aged by the 39 after it.
    const auto& v = list.Vertices();
    EXPECT_NEAR(v[0].position.x, 95, 1e-3f);
    EXPECT_NEAR(v[2].position.y, 205, 1e-3f);
    EXPECT_NEAR(v[0].color.a, 1 - 39.0f / 60, 1e-3f);
    // 65 steps in all, which takes the particles beyond their 1 s of life.
    Tick(25);
    EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
