// Particle systems on the test clock (1/60 s frames): the run, Stop letting particles finish,
// simulation spaces and time scale.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "render_test_support.h"

using namespace eng;

namespace {

class ParticleSystemTest : public render_test::RenderTest {
 protected:
  // The settings are written after the component is added but before a frame runs, so the first
  // simulated frame already sees them.
  ParticleSystem* Make(bool loop, float duration, float rate, float lifetime) {
    GameObject* g = GameObject::Create("sparks");
    auto* p = g->AddComponent<ParticleSystem>();
    p->main.loop = loop;
    p->main.duration = duration;
    p->main.startLifetime = lifetime;
    p->emission.rateOverTime = rate;
    return p;
  }
  // Adding a half rounds to the nearest frame, since the cast alone cuts off: 0.55 s gives 33
  // frames even if the product lands just below 33.
  void Seconds(float s) { Runtime::Get().RunFrames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(ParticleSystemTest, ANonLoopingRunEndsAndItsParticlesFinishTheirLives) {
  ParticleSystem* p = Make(false, 1, 60, 0.5f);
  EXPECT_TRUE(p->isPlaying());  // playOnAwake
  Seconds(0.5f);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_NEAR(p->particleCount(), 30, 2);  // half a second of births, none dead yet
  // At 1.05 s the one-second run is over, but a particle born near its end lives until about 1.5
  // s. The half second after these checks takes the clock past that.
  Seconds(0.55f);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->IsAlive());
  EXPECT_GT(p->particleCount(), 0);
  Seconds(0.5f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, StopEndsEmissionClearEndsParticlesEmitWorksWhenStopped) {
  ParticleSystem* p = Make(true, 1, 60, 2);
  Seconds(1);
  int before = p->particleCount();
  // About 60 births are expected by now. With lifetimes of 2 s, no particle is due to die before
  // the count at 1.5 s.
  EXPECT_GT(before, 50);
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  Seconds(0.5f);
  EXPECT_EQ(p->particleCount(), before);  // no births, no deaths yet
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);
  p->Emit(7);
  EXPECT_EQ(p->particleCount(), 7);
  // The cap cuts a burst short: with 7 alive, 2 of the next 7 fit.
  p->main.maxParticles = 9;
  p->Emit(7);
  EXPECT_EQ(p->particleCount(), 9);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterAndWorldOnesStayBehind) {
  struct Row {
    ParticleSystemSimulationSpace space;
    float expectedShift;
  } rows[] = {{ParticleSystemSimulationSpace::Local, 10}, {ParticleSystemSimulationSpace::World, 0}};
  for (const Row& row : rows) {
    // With a rate of 0 and no start speed, the one emitted particle can shift only through the
    // emitter's own move.
    ParticleSystem* p = Make(true, 5, 0, 5);
    p->main.simulationSpace = row.space;
    p->main.startSpeed = 0;
    p->Emit(1);
    auto worldOf = [&] {
      Vector3 q = p->particles()[0].position;
      return row.space == ParticleSystemSimulationSpace::Local ? p->transform()->TransformPoint(q) : q;
    };
    Seconds(0.1f);
    Vector3 before = worldOf();
    p->transform()->Translate(Vector3(10, 0, 0), Space::World);
    Seconds(0.1f);
    EXPECT_NEAR(worldOf().x - before.x, row.expectedShift, 1e-3f);
    EXPECT_TRUE(p->bounds().Contains(worldOf()));
    // Switched off so that the next row runs without this system.
    p->gameObject()->SetActive(false);
  }
}

TEST_F(ParticleSystemTest, ScaledTimeDrivesTheSimulationAndGravityPulls) {
  ParticleSystem* p = Make(true, 5, 0, 10);
  p->main.startSpeed = 0;
  p->main.gravityModifier = 1;
  p->Emit(1);
  const Particle* first = &p->particles()[0];
  Seconds(1);
  // One frame of gravity adds about 9.81 / 60 = 0.16, so the tolerance lets the count of steps be
  // off by one.
  EXPECT_NEAR(p->particles()[0].velocity.y, -9.81f, 0.2f);
  Time::SetTimeScale(0);
  Vector3 frozen = p->particles()[0].position;
  Seconds(1);
  EXPECT_EQ(p->particles()[0].position, frozen);
  EXPECT_EQ(&p->particles()[0], first);  // storage reserved once, never moved
}

}  // namespace
